/* The first pass alone: "//" comments stay in C code, directives commented
   out that way are not carried out, and a statement keeps none. */
// $define HIDDEN 1;
$ifdef HIDDEN;
int hidden;
$endif;
int shown; // it's shown
EXEC SQL close database; // done
EXEC SQL update t set a = 1 // the new value's here
    where b = 'x//y'; // quotes keep their slashes
