// The runtime's error numbers, named once (errors.def) for the code and the
// tests; their texts live in the message catalog msg/sqlrun.msg.
#pragma once

enum rt_error_number : int {
#define X(name, number) name = number,
#include "runtime/errors.def"
#undef X
};

// Every error number of the runtime, in table order, ended by 0.
extern const int rt_all_errors[];
