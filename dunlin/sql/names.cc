// The name-constant registry and the conversion of quoted tokens to C
// literals.
#include "dunlin/sql/names.h"

#include <cstdlib>
#include <cstring>

#include "dunlin/base/diag.h"
#include "dunlin/base/text_codes.h"

// Keeps one entry per distinct name in a table and rewrites quoted tokens as C literals. Both
// register_name and lookup_name first check the length, then derive a comparison form, which is
// the key for finding an entry. lookup_name tries the key itself and falls back to register_name,
// which builds the literal, allocates the entry and links it into both the newest-first list and
// the by_form index. Those two must stay in step, since the walk under -local reads the list while
// other searches read the index. make_c_literal stands apart and touches no table.
static name_constant* find_form(const name_constant_table& table, const char* form) {
    auto it = table.by_form.find(form);
    return it != table.by_form.end() ? it->second : nullptr;
}

// The copy comes from checked_alloc and belongs to the caller; register_name releases it with free
// when an entry can't be completed. Null means the allocation failed.
static char* copy_text(diag_context& diag, const char* text) {
    std::size_t n = std::strlen(text) + 1;
    char* p = static_cast<char*>(checked_alloc(diag, n));
    if (p) std::memcpy(p, text, n);
    return p;
}

// Characters of a text, or -1 when it does not decode.
static int char_count(const char* text) {
    // 64 codes are well above the longest accepted name of 20, so a text that overruns them is too
    // long in any case.
    char_code codes[64];
    return bytes_to_codes(text, static_cast<int>(std::strlen(text)), codes, 64);
}

// The length check shared by register_name and lookup_name: the character
// count, or -1 after -33025.
static int checked_length(diag_context& diag, const char* name) {
    int n = char_count(name);
    // The quoted limit is two higher because the count includes both quotes, leaving the same 18
    // characters inside.
    int max = name[0] == '"' ? name_constant_quoted_max : name_constant_max;
    if (n < 0 || n > max) {
        diag_error(diag, msg(dm_name_too_long), name);
        return -1;
    }
    return n;
}

// A quoted name keeps its case and its quotes, so "Abc" in quotes and plain Abc (form abc) get
// separate entries.
static void comparison_form(const char* name, char* out, int size) {
    if (name[0] == '"') {
        std::strncpy(out, name, size - 1);
        // strncpy writes no terminator when the name fills the space.
        out[size - 1] = 0;
    } else {
        text_lower(name, out, size);
    }
}

// The first n characters of text (bytes of whole characters) into out.
static void cut_chars(const char* text, int n, char* out, int size) {
    char_code codes[64];
    int count = bytes_to_codes(text, static_cast<int>(std::strlen(text)), codes, 64);
    if (count < 0) count = 0;
    if (n < 0) n = 0;
    if (count > n) count = n;
    if (codes_to_bytes(codes, count, out, size) < 0) out[0] = 0;
}

// A double quote, the text without its delimiting double quotes and with
// every other double quote escaped, and a double quote.
static void literal_of(const char* text, char* out, std::size_t size) {
    std::size_t len = std::strlen(text);
    std::size_t begin = text[0] == '"' ? 1 : 0;
    // The test against begin keeps a lone double quote from being taken as both the opening and
    // the closing one.
    if (len > begin && text[len - 1] == '"') len--;
    std::size_t n = 0;
    out[n++] = '"';
    // Each round may write two bytes, and the closing quote and terminator follow, so four bytes
    // from n on must still fit.
    for (std::size_t i = begin; i < len && n + 3 < size; i++) {
        if (text[i] == '"') out[n++] = '\\';
        out[n++] = text[i];
    }
    out[n++] = '"';
    out[n] = 0;
}

// The literal of a new entry; warns -33065 when -local cuts the name.
static void make_literal(diag_context& diag, const run_settings& settings, const char* name,
                         const char* form, int length, char* out, std::size_t size) {
    if (!settings.local_names) {
        literal_of(form, out, size);
        return;
    }
    // The prefix goes before the name itself, not before its quotes.
    char inner[128];
    std::strncpy(inner, form + (form[0] == '"'), sizeof inner - 1);
    inner[sizeof inner - 1] = 0;
    std::size_t ilen = std::strlen(inner);
    if (form[0] == '"' && ilen > 0 && inner[ilen - 1] == '"') inner[ilen - 1] = 0;
    char cut[128];
    // The cut leaves room for the prefix within 18 characters: a prefix of 5 keeps the first 13 of
    // the name. A prefix longer than 18 makes the count negative, which cut_chars treats as 0.
    cut_chars(inner, name_constant_max - settings.local_prefix_len, cut, sizeof cut);
    char text[path_buffer_size + 128];
    std::snprintf(text, sizeof text, "%s%s", settings.local_prefix, cut);
    if (settings.local_prefix_len + length > name_constant_max)
        diag_warning(diag, msg(dm_local_name_cut), name);
    literal_of(text, out, size);
}

// 1 when a and b agree in their first n characters.
static int agree_in(const char* a, const char* b, int n) {
    char ca[128], cb[128];
    cut_chars(a, n, ca, sizeof ca);
    cut_chars(b, n, cb, sizeof cb);
    return std::strcmp(ca, cb) == 0;
}

name_constant* register_name(name_constant_table& table, diag_context& diag,
                             const run_settings& settings, const char* name, int kind,
                             int declaring) {
    const int local_names = settings.local_names;
    const int local_prefix_len = settings.local_prefix_len;
    int length = checked_length(diag, name);
    if (length < 0) return nullptr;
    char form[128];
    comparison_form(name, form, sizeof form);
    // Under -local every newer entry is checked for a clash on the way to the
    // name's own; otherwise only the name's own entry matters.
    name_constant* found = local_names ? nullptr : find_form(table, form);
    // Without -local the walk starts at the matching entry and returns in its first round, or
    // doesn't run at all. Under -local a clash is reported but stops nothing: the walk goes on,
    // and a new name is still registered.
    for (name_constant* e = local_names ? table.newest : found; e; e = e->next) {
        if (std::strcmp(e->compare, form) == 0) {
            if (!declaring) return e;
            // An entry first met through lookup_name has declared 0, so its first declaration
            // passes silently and only a later one is reported.
            if (!e->declared)
                e->declared = 1;
            else if (kind == 1)
                diag_warning(diag, msg(dm_statement_declared_again), name);
            else
                diag_error(diag, msg(dm_cursor_declared_again), name);
            return e;
        }
        if (local_names && agree_in(e->compare, form, name_constant_max - local_prefix_len))
            diag_error(diag, msg(dm_local_names_clash), e->name, name);
    }
    char literal[2 * path_buffer_size];
    make_literal(diag, settings, name, form, length, literal, sizeof literal);
    name_constant* e = static_cast<name_constant*>(checked_alloc(diag, sizeof(name_constant)));
    if (!e) return nullptr;
    e->name = copy_text(diag, name);
    e->compare = copy_text(diag, form);
    e->literal = copy_text(diag, literal);
    // One check covers all three copies, as free accepts null. Nothing is linked yet, so a failure
    // leaves the table and its numbering unchanged.
    if (!e->name || !e->compare || !e->literal) {
        std::free(e->name);
        std::free(e->compare);
        std::free(e->literal);
        std::free(e);
        return nullptr;
    }
    e->kind = kind;
    e->declared = declaring;
    e->number = table.next_number++;
    e->next = table.newest;
    table.newest = e;
    // The key is the entry's own copy, because form ends with this call.
    table.by_form[e->compare] = e;
    return e;
}

name_constant* lookup_name(name_constant_table& table, diag_context& diag,
                           const run_settings& settings, const char* name, int kind) {
    int length = checked_length(diag, name);
    if (length < 0) return nullptr;
    char form[128];
    comparison_form(name, form, sizeof form);
    name_constant* e = find_form(table, form);
    // An entry of another kind falls through to register_name, which matches on the form alone and
    // returns that entry with its kind unchanged.
    if (e && (kind == 2 || e->kind == kind)) {
        if (settings.local_names && settings.local_prefix_len + length > name_constant_max)
            diag_warning(diag, msg(dm_local_name_cut), name);
        return e;
    }
    return register_name(table, diag, settings, name, kind, 0);
}

const char* make_c_literal(diag_context* diag, const char* text, char* buffer, char quote) {
    enum { max_in = 1024, max_out = 1022 };
    char_code in[max_in + 1];
    // Set up the empty literal first, so that every early return below hands back two quotes.
    buffer[0] = quote;
    buffer[1] = quote;
    buffer[2] = 0;
    int len = static_cast<int>(std::strlen(text));
    int n = bytes_to_codes(text, len, in, max_in);
    if (n == -1) return buffer;
    if (n < 0) {
        if (diag) diag_error(*diag, msg(dm_quoted_too_long));
        return buffer;
    }
    if (n < 2) return buffer;
    in[0] = in[n - 1] = static_cast<unsigned char>(quote);
    int needs_escape = 0;
    // A backslash takes the next character with it, so a quote that is already escaped doesn't
    // force the rewriting path.
    for (int i = 1; i < n - 1; i++) {
        if (in[i] == '\\')
            i++;
        else if (in[i] == static_cast<unsigned char>(quote))
            needs_escape = 1;
    }
    // The result is built apart from buffer, which still holds the empty literal if the length
    // check fails midway.
    char_code out[max_out + 2];
    int m = 0;
    if (!needs_escape) {
        if (n - 1 > max_out + 1) {
            if (diag) diag_error(*diag, msg(dm_quoted_too_long));
            return buffer;
        }
        if (codes_to_bytes(in, n, buffer, c_literal_buffer_size) < 0) {
            buffer[0] = buffer[1] = quote;
            buffer[2] = 0;
        }
        return buffer;
    }
    out[m++] = static_cast<unsigned char>(quote);
    for (int i = 1; i < n - 1; i++) {
        int need = (in[i] == '\\' || in[i] == static_cast<unsigned char>(quote)) ? 2 : 1;
        // Characters after the opening quote, the closing quote included.
        if (m - 1 + need + 1 > max_out) {
            if (diag) diag_error(*diag, msg(dm_quoted_too_long));
            return buffer;
        }
        // A backslash pair is copied whole, so its second character is not escaped again.
        if (in[i] == '\\') {
            out[m++] = in[i];
            if (i + 1 < n - 1) out[m++] = in[++i];
        } else if (in[i] == static_cast<unsigned char>(quote)) {
            // A single quote is escaped by doubling, a double quote by a backslash: "it's"
            // converted to single quotes becomes 'it''s'.
            out[m++] = quote == '\'' ? '\'' : '\\';
            out[m++] = in[i];
        } else {
            out[m++] = in[i];
        }
    }
    out[m++] = static_cast<unsigned char>(quote);
    if (codes_to_bytes(out, m, buffer, c_literal_buffer_size) < 0) {
        buffer[0] = buffer[1] = quote;
        buffer[2] = 0;
    }
    return buffer;
}
