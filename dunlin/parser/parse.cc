// Placeholder parser entry until the grammar lands.
#include "dunlin/parser/parse.h"

int parse_unit(unit*) { return 1; }
