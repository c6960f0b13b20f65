/* Declares one int that marks this varchar.h as the one included. */
int from_varchar_h;
