// String conversion of a quoted SQL token for the text array sqlcmdtxt. In:
// the token as the scanner keeps it, quotes included. Out: the text to place
// inside a C string literal, such that the runtime receives the SQL string
// the user wrote. A single-quoted token is copied unchanged but for its bare
// double quotes, which get a backslash so the C literal stays whole; in a
// double-quoted token every double quote is escaped, and an escaped quote
// becomes the SQL doubled quote.
#pragma once

struct diag_context;

#include <string>

// Limits of the conversion: longer inputs or results report -33023.
enum { quoted_input_max = 1024, quoted_output_max = 1022 };

// Errors name line (the token's), or the current line.
std::string convert_quoted_token(diag_context& diag, const char* token, int line);
std::string convert_quoted_token(diag_context& diag, const char* token);
