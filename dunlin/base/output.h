// Output primitives: every byte that the second pass, the final copy and the
// code generators write goes through these functions to the output stream
// of the run's files that the writing pass attached.
// In: bytes, single bytes, or character codes of the client locale (turned
// into its multibyte encoding here). Out: the bytes on the output stream, and
// "#line" markers for the source position of the diagnostics context the
// pass attached (output_attach). What stays true: a short
// write never goes unnoticed: it is reported once (-33056 with the system
// error number) and ends the run through cleanup with status 1; a character
// the locale cannot encode reports -34380 and sets the files' stop_pass, so no
// truncated output counts as a success.
#pragma once
#include <cstddef>
#include <cstdio>

#include "dunlin/base/diag.h"
#include "dunlin/base/run_files.h"
#include "dunlin/base/run_settings.h"
#include "support/char_code.h"

// Every pass that writes attaches its run first: the bytes go to the
// files' output_stream (as the pass sets it), failures are reported to
// diag, and the line markers give diag's position (and are left out with
// line_mode 1 of the settings). The three must outlive the writing.
void output_attach(run_files& files, diag_context& diag, const run_settings& settings);
// The line of the position the line markers report.
int marker_line();
// The diagnostics the writing pass attached. The generators' conversions of
// literal text report a literal too long for C there.
diag_context& output_diag();

// Writes length bytes to the output stream. A short write reports -33056 with the
// system error number, runs cleanup and exits with status 1.
void write_text(const char* bytes, std::size_t length);
// The same to a stream given, which may be the one output_gather gathers for.
void write_text_to(std::FILE* stream, const char* bytes, std::size_t length);
// Writes a NUL-terminated text through write_text.
void write_string(const char* text);
// printf-style text through write_text (at most 4096 bytes after formatting;
// longer results are cut). Templates are checked by -Wformat.
void write_format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Current indentation of generated lines, in spaces: raised and lowered by
// the statement generators and the declaration writer.
int statement_indent();
// Raises (or, negative, lowers) the indentation of the following lines.
void indent_add(int delta);
// Writes the current indentation.
void write_indentation();

// Writes one byte; a failed write ends the run as in write_text.
void write_char(char byte);
// Flushes and closes the output stream and sets it to null; a failure ends the
// run as in write_text.
void output_close();
// From now until output_close, what these functions write to the output stream
// is gathered in a buffer and written in large pieces, so that the many
// short writes of a pass cost no library call each. Only for a stream
// written through these functions alone (and write_record) and closed by
// output_close; a short write is then reported when the buffer is written.
void output_gather();
// Writes count character codes in the client locale's multibyte encoding.
// Returns 0; or 1 when a character cannot be encoded: then error -34380 is
// reported at the current position and the files' stop_pass is set, so the run fails
// instead of ending with a shorter output. A failed write ends the run.
int write_codes(const char_code* codes, std::size_t count);
// Writes "#line N \"file\"\n" for the position's line and file (backslashes
// in it turned into "/"), unless line_mode is 1. Above line 32767 writes no
// marker and gives notice 33201 once per run.
void emit_line_marker();
// The same for a line of the current file read earlier.
void emit_line_marker_at(int line);
