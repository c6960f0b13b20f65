// The second pass's own state between runs. The flags the grammar shares
// with it are in sql/unit_flags.h.
#pragma once

#include "dunlin/sql/unit_flags.h"

// Forgets the buffered declarations and the file names kept for markers
// (for in-process reruns).
void second_pass_reset();
