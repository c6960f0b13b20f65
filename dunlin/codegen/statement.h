// The statement frame every generator shares: the lazily opened statement
// block with its indentation, the statement-text array `sqlcmdtxt` written
// piece by piece from the statement's record, the "?" placeholders of host
// variables, and the epilogue with the WHENEVER tests. Everything is written
// through the output primitives to the output stream. After finish_statement the
// indentation is back at its value before the statement and the block is
// closed.
#pragma once

struct sym_entry;

#include <cstddef>

// Opens the statement block ("{" at the next indentation) unless it is open;
// its line marker names the current line, or the line given.
void open_statement_block();
void open_statement_block_at(int line);
// Appends a piece of SQL text, already in C string form, read at line; the
// first piece opens the block and the array.
void add_text_at(const char* text, std::size_t length, int line);
// Appends the "?" tokens of a reference of items bound items (items > 0).
void add_placeholders_at(int items, int line);
// Appends one token of the SQL text to sqlcmdtxt; the first token opens the
// block and the array. Quoted tokens are converted to C string content.
void add_statement_text(const char* token);
// Appends the "?" tokens for one host-variable reference: one per bound item,
// structures flattened. Returns the number of items written; 0 when the
// reference has no placeholder form (a structure that contains itself), which
// the caller reports.
int add_placeholders(sym_entry* ref);
// Ends sqlcmdtxt when it is open (nothing otherwise).
void close_statement_text();
// Closes the statement text if open, opens the block if needed. Every
// generator starts with this.
void begin_statement();
// The same, a block it opens marked with line.
void begin_statement_at(int line);
// The epilogue: the WHENEVER tests in the order SQLERROR, SQLWARNING, NOT
// FOUND, then the closing brace.
void finish_statement();
// Closes the block without WHENEVER tests (GET DIAGNOSTICS only).
void finish_statement_without_tests();

// The indentation of generated lines is the output's (base/output.h).

// Resets the whole frame (indentation, flags, WHENEVER table) for a new run.
void statement_reset();
