// Process-wide status words of the support library: the last error (a signed
// library error number, 0 = none) and a second status word that the datetime
// qualifier check sets. Both live in static storage, so reading and setting
// them never fails; the setters return the value they were given.
#pragma once

int last_error_get();
int last_error_set(int value);
int status_get();
int status_set(int value);
