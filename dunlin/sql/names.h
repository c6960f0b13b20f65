// The registration of cursor and statement name constants in the run's
// table (base/name_constants.h), and the conversion of quoted tokens into C
// string literals. In: names as the grammar meets them in statements (plain,
// or in double quotes). Out: one entry per distinct name. What stays true:
// names compare folded to lower case unless they begin with a double quote.
#pragma once
#include <cstddef>

struct diag_context;

#include "dunlin/base/name_constants.h"
#include "dunlin/base/run_settings.h"

// Longest name, and longest double-quoted name (quotes included).
enum { name_constant_max = 18, name_constant_quoted_max = 20 };

// Registers a name, or returns its entry when it is already known. A name
// that is too long reports -33025 and gives null. Declaring an entry that was
// declared before gives warning -33071 (kind 1) or error -33055 (others).
// Under -local (settings) the literal carries the settings' prefix.
name_constant* register_name(name_constant_table& table, diag_context& diag,
                             const run_settings& settings, const char* name, int kind,
                             int declaring);
// Finds the entry of a name with that kind (any kind when kind is 2), or
// registers it (not declaring) when none exists.
name_constant* lookup_name(name_constant_table& table, diag_context& diag,
                           const run_settings& settings, const char* name, int kind);

// Size of a buffer that make_c_literal can always fill (1024 characters of
// up to 4 bytes each, and the terminator).
enum { c_literal_buffer_size = 4 * 1026 + 1 };
// Converts a quoted token (first and last characters are quotes) into a
// literal delimited by quote ('"' or '\''), escaping inner quotes of that
// kind. Writes into buffer (c_literal_buffer_size bytes) and returns it. An
// input of more than 1024 characters or a result of more than 1022 inner
// characters reports -33023 and gives two quote characters.
// Reports to diag, when one is given.
const char* make_c_literal(diag_context* diag, const char* text, char* buffer, char quote);
