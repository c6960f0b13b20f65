// Included first into every source of the runtime (the build passes it with
// -include): the runtime is compiled with hidden visibility, and exactly
// the functions its public headers declare are exported -- the documented
// calls and nothing else. A source may include the public headers again;
// their guards keep these declarations the ones that count.
#pragma once

#pragma GCC visibility push(default)
#include "runtime/incl/sqlhdr.h"
#include "runtime/incl/sqlstype.h"
#pragma GCC visibility pop
