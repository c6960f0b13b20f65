$define X 1;
$ifdef X;
int x_defined;
$endif;
$ifdef FLAG;
int flag[SIZE];
$endif;
