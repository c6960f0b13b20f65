$include "varchar";
$include varchar;
int after;
