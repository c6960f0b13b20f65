/* An option given wrongly ends the run before the input is read. */
int x;
