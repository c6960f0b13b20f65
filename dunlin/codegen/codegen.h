// All of code generation, for tests that drive the generators directly: the
// statement frame, the WHENEVER table and the statement generators.
#pragma once

#include "dunlin/codegen/generators.h"
#include "dunlin/codegen/statement.h"
#include "dunlin/codegen/whenever.h"
