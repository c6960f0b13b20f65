$define N 10;
$ifdef N;
int a[N];
$else;
int b;
$endif;
$include inc.h;
EXEC SQL select a -- c
 into :x from t; int z;
@@
$define M N;
int c[M];
