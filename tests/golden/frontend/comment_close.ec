$define CLOSE */;
int after_close;
