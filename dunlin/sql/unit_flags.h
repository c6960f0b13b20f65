// What the grammar's actions tell the passes about the unit they parsed.
// In: the actions set the flags while a unit is parsed (and the first pass
// sets statement_form for the statement it reads). Out: the second pass
// decides from them where C lines go (written, or buffered as declarations)
// and when the buffered declarations are parsed.
#pragma once

// Between BEGIN DECLARE SECTION and END DECLARE SECTION; set and cleared by
// the grammar's actions. While set, C lines go to the declaration buffer.
extern int in_declare_section;
// Set by the grammar's action for END DECLARE SECTION: the buffered
// declarations are parsed right after the statement.
extern int declarations_pending;
// 0 for a statement introduced by "$", 1 for one introduced by EXEC SQL;
// 0 while the declaration buffer is parsed.
extern int statement_form;
