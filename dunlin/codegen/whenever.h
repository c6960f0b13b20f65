// The WHENEVER table: one entry per condition (SQLERROR, NOT FOUND,
// SQLWARNING), each an action and a target name. Set from the record of each
// WHENEVER statement, read by finish_statement; it holds for every
// later statement of the file in source order, whatever the C block structure.
#pragma once

#include "dunlin/sql/operands.h" // the conditions, actions and target limit

struct whenever_entry {
    int action;                           // whenever_action
    char target[whenever_target_max + 2]; // label (GOTO) or function (CALL), NUL-terminated
};

// Stores an action for a condition. A GOTO or CALL target longer than 50
// characters (which the grammar's action has reported, -33019) leaves the
// entry as it was; returns 1 then, else 0. target is ignored for CONTINUE and STOP.
int set_whenever(int condition, int action, const char* target);
// The entry of a condition (0..2).
const whenever_entry& whenever_get(int condition);
// All entries back to CONTINUE with empty targets.
void whenever_reset();
