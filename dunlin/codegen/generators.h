// The statement generators generate_statement calls with a record's
// operands (after the record's statement text has been written). Each writes one
// statement block: declarations, binding tables, the runtime call and the
// WHENEVER epilogue, in the style the record's settings choose (static
// initialized data with address fix-ups, or automatic data filled by runtime
// calls).
// Generators that take reference lists empty them (free_ref_list) before
// they return; descriptor operands are only read.
#pragma once

#include "dunlin/codegen/cursor.h"
#include "dunlin/codegen/descitem.h"
#include "dunlin/codegen/dynamic.h"
#include "dunlin/codegen/static_stmt.h"
