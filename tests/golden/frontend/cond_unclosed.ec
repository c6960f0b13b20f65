$ifdef X;
int x;
