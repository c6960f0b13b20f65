$include sub;
