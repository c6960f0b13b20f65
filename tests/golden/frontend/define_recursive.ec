$define A B;
$define B A;
int x = A;
