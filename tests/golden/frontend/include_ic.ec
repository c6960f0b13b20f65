$define HEADER inc.h;
$include HEADER;
$ifdef NOPE;
$include does_not_exist.h;
$endif;
int last;
