// Resetting the passes between in-process runs (tests and fuzzing).
#include "dunlin/passes/passes.h"

#include "dunlin/passes/directives.h"
#include "dunlin/passes/first_pass.h"
#include "dunlin/passes/lines.h"
#include "dunlin/passes/names.h"
#include "dunlin/passes/output.h"
#include "dunlin/passes/second_pass.h"

void passes_reset() {
    first_pass_reset();
    second_pass_reset();
    names_reset();
    names_table_reset();
    output_reset();
    lines_release_all();
}
