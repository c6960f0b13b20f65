// Include statements: the file name, its search, and the included file
// processed in place by the first pass.
#include <cstdio>
#include <cstring>
#include <string>

#include "dunlin/base/diag.h"
#include "dunlin/sql/scanner.h"
#include "dunlin/source/directives.h"
#include "dunlin/source/file_system.h"
#include "dunlin/source/first_pass.h"
#include "dunlin/source/lines.h"
#include "dunlin/base/text_codes.h"

enum {
    quoted_name_max = 130, // characters of a name in quotes
    plain_name_max = 128,  // characters of a plain name
    code_exec = 257,
};

// The names that get ".h" appended.
static const char* const known_headers[] = {
    "blob",   "datetime", "decimal",  "locator", "sqlca",   "sqlda",
    "sqlhdr", "sqlstype", "sqltypes", "value",   "varchar",
};

// Joins up to three parts into out; 0 when it does not fit.
static int join(char* out, std::size_t size, const char* a, const char* b, const char* c) {
    int n = std::snprintf(out, size, "%s%s%s", a, b, c);
    return n >= 0 && static_cast<std::size_t>(n) < size;
}

// The search of the include name: 0 with the path in out, else 1.
static int find_include(const run_settings& settings, const char* name, char* out,
                        std::size_t size) {
    if (join(out, size, name, "", "") && path_is_source_file(out)) return 0;
    for (const std::string& dir : settings.include_dirs)
        if (join(out, size, dir.c_str(), "/", name) && path_is_source_file(out)) return 0;
    const char* quarn_dir = settings.quarn_dir;
    if (join(out, size, quarn_dir ? quarn_dir : "", "/incl/vade/", name) &&
        path_is_source_file(out))
        return 0;
    if (join(out, size, "/usr/include/", name, "") && path_is_source_file(out)) return 0;
    return 1;
}

// Reads the file name after "include" into name: 0, or 1 after the error.
static int read_include_name(diag_context& diag, const scan_setup& scan, char* name,
                             std::size_t size, int* plain) {
    int t = next_token();
    if (t != tok::WHITE_SPACE) {
        diag_error(diag, msg(dm_malformed_include));
        return 1;
    }
    t = next_token_past_comments();
    if (t == tok::STRING || (scan.delim_ident && t == tok::IDENTIFIER && token_wide_length > 0 &&
                             token_wide[0] == '"')) {
        *plain = 0;
        if (token_wide_length > quoted_name_max + 2) {
            diag_error(diag, msg(dm_include_name_long));
            return 1;
        }
        std::size_t len = std::strlen(token_text);
        if (len < 2) len = 2;
        std::snprintf(name, size, "%.*s", static_cast<int>(len - 2), token_text + 1);
        return 0;
    }
    *plain = 1;
    std::size_t bytes = 0;
    std::size_t chars = 0;
    name[0] = 0;
    while (t != 0 && t != tok::SEMICOLON && t != tok::WHITE_SPACE) {
        std::size_t len = std::strlen(token_text);
        chars += token_wide_length;
        if (chars > plain_name_max || bytes + len >= size) {
            diag_error(diag, msg(dm_include_name_long));
            return 1;
        }
        std::memcpy(name + bytes, token_text, len + 1);
        bytes += len;
        t = next_token_past_comments();
    }
    if (t == tok::WHITE_SPACE) {
        t = next_token_past_comments();
        if (t != tok::SEMICOLON) {
            diag_error(diag, msg(dm_malformed_include));
            return 1;
        }
    }
    return 0;
}

int handle_include(first_pass_context& pass, unit* u) {
    diag_context& diag = pass.diag;
    replace_names(pass.names, diag, pass.scan, u, 1);
    scanner_start(u, pass.scan);
    if (next_token() == code_exec) next_token();
    next_token(); // include
    space_tokens = 1;
    char name[4 * plain_name_max + 8];
    int plain = 1;
    int failed = read_include_name(diag, pass.scan, name, sizeof name - 2, &plain);
    space_tokens = 0;
    if (failed) return 1;
    if (plain) {
        char lower[sizeof name];
        text_lower(name, lower, sizeof lower);
        std::snprintf(name, sizeof name, "%s", lower);
    }
    int is_sqlca = std::strcmp(name, "sqlca") == 0 || std::strcmp(name, "sqlca.h") == 0;
    if (is_sqlca) pass.files.sqlca_included = 1;
    // A quoted name is taken exactly as written: no folding, no ".h".
    for (const char* known : known_headers)
        if (plain && std::strcmp(name, known) == 0) {
            std::strcat(name, ".h"); // a known name is short
            break;
        }
    char path[path_buffer_size + sizeof name + 16];
    if (find_include(pass.settings, name, path, sizeof path)) {
        diag_error(diag, msg(dm_cannot_open), name);
        return 1;
    }
    if (is_sqlca && pass.settings.ansi_warnings) diag_warning(diag, msg(dm_ansi_extension));
    if (write_comment_copy(pass, u)) return 1;
    return process_file(pass, path);
}
