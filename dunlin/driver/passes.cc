// Resetting the passes between in-process runs (tests and fuzzing).
#include "dunlin/driver/passes.h"

#include "dunlin/source/directives.h"
#include "dunlin/source/lines.h"
#include "dunlin/base/work_store.h"

void passes_reset() {
    lines_release_all();
    work_store_release_all();
}
