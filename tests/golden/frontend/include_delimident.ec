$include "Mixed.H";
