$include inc.h junk;
