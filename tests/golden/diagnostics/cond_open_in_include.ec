/* An ifdef left open in an included file is reported at that ifdef, in
 * that file, once; the groups closed around it draw nothing. */
$ifndef NARROW;
int outer;
$endif;
$include "open_group.h";
$ifdef OTHER;
$endif;
int after;
