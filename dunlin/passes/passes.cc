// Placeholder pass operations until the passes land.
#include "dunlin/passes/passes.h"

void first_pass() {}
void write_ic_file() {}
void second_pass() {}
void final_copy() {}
