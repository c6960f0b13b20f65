// Entry of the statement parser: one embedded statement unit or one
// declaration unit at a time, called by the second pass.
#pragma once

struct unit;

// Parses the statement held in the unit (the scanner positioned after its
// introducer) and writes its translation. Returns 0, or 1 when the statement
// had errors (they are counted and reported).
int parse_unit(unit* u);
