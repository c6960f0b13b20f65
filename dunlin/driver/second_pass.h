// State of the second pass that the grammar and the declaration code share
// with it. In: the flags the grammar sets while it parses a unit. Out: the
// second pass decides from them where C lines go (written, or buffered as
// declarations) and when the buffered declarations are parsed.
#pragma once

struct unit;

// Between BEGIN DECLARE SECTION and END DECLARE SECTION; set and cleared by
// the grammar's actions. While set, C lines go to the declaration buffer.
extern int in_declare_section;
// Set by the grammar's action for END DECLARE SECTION: the buffered
// declarations are parsed right after the statement.
extern int declarations_pending;
// 0 for a statement introduced by "$", 1 for one introduced by EXEC SQL;
// 0 while the declaration buffer is parsed.
extern int statement_form;

// Forgets the buffered declarations and the file names kept for markers
// (for in-process reruns).
void second_pass_reset();
