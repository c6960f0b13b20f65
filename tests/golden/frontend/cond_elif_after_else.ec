$ifdef X;
$else;
$elif Y;
int never_read;
$endif;
