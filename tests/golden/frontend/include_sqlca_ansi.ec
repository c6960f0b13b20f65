$include sqlca.h;
int after_sqlca;
