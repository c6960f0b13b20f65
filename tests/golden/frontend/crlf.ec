int a;   
#define TWO 1 + \
  1
$define N 3;
int b[N];
