// Arithmetic of SQL expressions as the dialect defines it, for the
// operators that the dialect adaptation turns into calls of sqlrun_add,
// sqlrun_sub, sqlrun_mul, sqlrun_div and sqlrun_mod. Input: the operator and
// two values as the database holds them (numbers, texts that hold a number,
// DATETIME and INTERVAL literal texts, nulls). Output: the result, or the
// error number that refuses the operation -- never a made-up value: a
// division by zero fails (err_divide_by_zero), so does a text that is no
// number (err_char_to_number) and a datetime or interval combination the
// dialect has no meaning for (err_bad_datetime).
//
// Numbers: whole numbers stay whole (a result beyond 64 bits becomes a
// real); a quotient is whole only when the division leaves no remainder.
// DATETIME - DATETIME is an INTERVAL DAY TO the finer of their last fields;
// DATETIME +/- INTERVAL is a DATETIME of the same qualifier; INTERVAL +/-
// INTERVAL of one class (year-month or day-time) and INTERVAL * or / a
// number are intervals. DATE values are day numbers, so their arithmetic is
// that of numbers.
#pragma once

#include "runtime/backend.h"

#include <string>

enum arith_op { arith_add, arith_sub, arith_mul, arith_div, arith_mod };

// 0 and *out (its text in *space), or an error number.
int arith_apply(arith_op op, const cell& a, const cell& b, cell* out, std::string* space);
