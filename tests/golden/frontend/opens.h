/* Opens a $ifdef NOPE group that this file never closes. */
$ifdef NOPE;
int opened_in_include;
