$ifdef 123;
int hidden;
$endif;
