// The code generator's entry: the code of one statement from its record.
// In: a record the grammar's actions filled and checked. Out: the statement
// block on the output: its text array, binding tables, runtime call and
// WHENEVER epilogue, in the style the record's settings choose. What stays
// true: the record's reference lists are empty afterwards; the generator
// reports nothing: the grammar's actions have made every check.
#pragma once

struct stmt_record;

void generate_statement(stmt_record& record);
