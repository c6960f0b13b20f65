char *t = "abc
def";
int after;
