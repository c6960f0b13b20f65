/* One int under a file name that first/ does not share. */
int only_second;
