// Source directives: defined names, their replacement, conditional groups.
#include "dunlin/source/directives.h"

#include <cstdlib>
#include <cstring>

#include "dunlin/base/diag.h"
#include "dunlin/sql/scanner.h"
#include "dunlin/source/first_pass.h"
#include "dunlin/source/lines.h"
#include "dunlin/base/name_table.h"
#include "dunlin/base/text_codes.h"

enum {
    code_define = 264,
    code_else = 265,
    code_elif = 266,
    code_endif = 267,
    code_ifdef = 268,
    code_ifndef = 269,
    code_undef = 270,
    name_max_chars = 135,    // characters of a defined name
    body_text_max = 255,     // bytes of one token text in a body
    body_step = 32,          // a body grows in steps of this many bytes
    expansion_max = 1 << 18, // characters one unit may grow to by replacement
    new_line_max = 511,      // characters of a line built by replacement
};

using name_entry = defined_name;

static name_entry* find_entry(const name_table& names, const char* name) {
    return name_table_find(&names, name);
}

int name_is_defined(const name_table& names, const char* name) {
    name_entry* e = find_entry(names, name);
    return e && e->is_defined;
}

// A new entry at the head of the table, or null (-33043 reported).
static name_entry* add_entry(name_table& names, diag_context& diag, const char* name,
                             int is_defined) {
    name_entry* e = name_table_add(&names, name, is_defined);
    if (!e) diag_error(diag, msg(dm_out_of_memory));
    return e;
}

// A name the table can hold: not empty, at most 135 characters.
static int name_fits(const char* name) {
    if (!name[0]) return 0;
    char_code codes[name_max_chars + 1];
    return bytes_to_codes(name, static_cast<int>(std::strlen(name)), codes, name_max_chars) > 0;
}

void undefine_option(name_table& names, diag_context& diag, const char* name) {
    if (name_fits(name)) add_entry(names, diag, name, 0);
}

// A body under construction.
struct body_buffer {
    unsigned char* bytes;
    int length;
    int capacity;
};

static int body_append(diag_context& diag, body_buffer* b, int kind, const char* text) {
    int len = static_cast<int>(std::strlen(text));
    if (len > body_text_max) {
        // The entry's length field is one byte: a longer token is refused.
        diag_error(diag, msg(dm_statement_too_long));
        return 1;
    }
    int need = b->length + len + 3;
    if (need > b->capacity) {
        int capacity = (need + body_step - 1) / body_step * body_step;
        unsigned char* bytes = static_cast<unsigned char*>(checked_alloc(diag, capacity));
        if (!bytes) return 1;
        if (b->length) std::memcpy(bytes, b->bytes, b->length);
        std::free(b->bytes);
        b->bytes = bytes;
        b->capacity = capacity;
    }
    unsigned char* p = b->bytes + b->length;
    p[0] = static_cast<unsigned char>(kind);
    p[1] = static_cast<unsigned char>(len);
    for (int i = 0; i < len; i++)
        p[2 + i] = text[i] == '\n' ? ' ' : text[i];
    p[2 + len] = 0;
    b->length = need;
    return 0;
}

// Offset of the last entry of the body, or -1.
static int last_entry(const body_buffer* b) {
    int at = -1;
    for (int i = 0; i < b->length; i += b->bytes[i + 1] + 3)
        at = i;
    return at;
}

// define, with the scanner on the body text and a name that fits: reads the
// body and enters it.
static int define_from_scanner(name_table& names, diag_context& diag, const char* name,
                               int statement) {
    body_buffer b = {nullptr, 0, 0};
    int dropped_space = 0;
    int ended = 0;
    int failed = 0;
    space_tokens = 1;
    for (;;) {
        int t = next_token_past_comments();
        if (t == 0) break;
        if (t == tok::SEMICOLON) {
            ended = 1;
            break;
        }
        if (t == tok::WHITE_SPACE && !dropped_space) {
            dropped_space = 1;
            continue;
        }
        int kind = t == tok::IDENTIFIER ? 1 : t == tok::WHITE_SPACE ? 2 : 0;
        if (body_append(diag, &b, kind, token_text)) {
            failed = 1;
            break;
        }
    }
    space_tokens = 0;
    int last = last_entry(&b);
    if (last >= 0 && b.bytes[last] == 2) b.length = last;
    if (!failed && !ended && statement) {
        diag_error(diag, msg(dm_define_unended), name);
        failed = 1;
    }
    if (failed) {
        std::free(b.bytes);
        return 1;
    }
    if (b.length == 0) {
        std::free(b.bytes);
        b.bytes = nullptr;
        b.capacity = 0;
    }
    name_entry* e = find_entry(names, name);
    if (e && !e->is_defined) {
        std::free(b.bytes);
        return 0;
    }
    if (e) {
        diag_warning(diag, msg(dm_defined_again), name);
    } else {
        e = add_entry(names, diag, name, 1);
        if (!e) {
            std::free(b.bytes);
            return 1;
        }
    }
    std::free(e->body);
    e->body = b.bytes;
    e->body_length = b.length;
    e->body_capacity = b.capacity;
    return 0;
}

int define_name(name_table& names, diag_context& diag, const scan_setup& scan, const char* name,
                const char* value) {
    // A name the table cannot hold is the option's fault: the driver reports
    // the whole option (-33004), so nothing is said here.
    if (!name_fits(name)) return 1;
    line_buffer* line = line_take(diag);
    if (!line) return 1;
    int n = bytes_to_codes(value, static_cast<int>(std::strlen(value)), line->text, line_max_chars);
    if (n < 0) {
        line_give(line);
        return 1;
    }
    line->length = static_cast<std::int16_t>(n);
    unit u = {line, line, line, 0};
    scanner_start(&u, scan);
    int r = define_from_scanner(names, diag, name, 0);
    line_give(line);
    return r;
}

// ---- Conditional groups ----

struct cond_entry {
    cond_entry* below; // the enclosing group
    int else_seen;     // 0 if-group (ifdef, ifndef, elif), 1 after else
    int value;         // the current branch is taken
    int taken;         // some branch has been taken
    int enclosing;     // every group below has value 1
};

void cond_stack_clear(cond_entry** top) {
    while (*top) {
        cond_entry* below = (*top)->below;
        std::free(*top);
        *top = below;
    }
}

static int cond_push(diag_context& diag, cond_entry** top, int value) {
    cond_entry* e = static_cast<cond_entry*>(checked_alloc(diag, sizeof(cond_entry)));
    if (!e) return 1;
    cond_entry* below = *top;
    e->below = below;
    e->else_seen = 0;
    e->value = e->taken = value;
    e->enclosing = below ? below->enclosing && below->value : 1;
    *top = e;
    return 0;
}

int is_directive_word(int code) {
    return code >= code_define && code <= code_undef;
}

// Reads the directive's name: 1 with the name copied to out, 0 (and the
// token read in *code) when the token is no name.
static int read_name(char* out, std::size_t size, int* code) {
    int t = next_token_past_comments();
    *code = t;
    if (t == 0) return 0;
    if (t != tok::IDENTIFIER && !(token_wide_length > 0 && code_is_alpha(token_wide[0]))) return 0;
    // Copied to its end only: a strncpy would fill the whole large buffer.
    std::size_t n = strnlen(token_text, size - 1);
    std::memcpy(out, token_text, n);
    out[n] = 0;
    return 1;
}

int handle_directive(name_table& names, diag_context& diag, cond_entry** conds, int directive_code,
                     int active) {
    cond_entry*& cond_top = *conds;
    // define and undef do nothing, not even check their name, in a branch
    // that is not taken.
    if (!active && (directive_code == code_define || directive_code == code_undef)) return 0;
    char name[token_text_size];
    int code = 0;
    int ok = read_name(name, sizeof name, &code);
    switch (directive_code) {
    case code_define:
        if (!ok || !name_fits(name)) {
            diag_error(diag, msg(dm_directive_name));
            return -1;
        }
        return define_from_scanner(names, diag, name, 1) ? -1 : active;
    case code_undef:
        if (!ok) {
            diag_error(diag, msg(dm_directive_name));
            return -1;
        }
        {
            name_entry* e = find_entry(names, name);
            if (e && e->is_defined) name_table_remove(&names, e);
        }
        return active;
    case code_ifdef:
    case code_ifndef: {
        int test = 0;
        if (!ok)
            diag_error(diag, msg(dm_directive_name));
        else
            test = name_is_defined(names, name) == (directive_code == code_ifdef);
        if (cond_push(diag, conds, test)) return -1;
        if (directive_code == code_ifdef && code != tok::SEMICOLON && code != 0) {
            int t = next_token_past_comments();
            if (t != tok::SEMICOLON) diag_error(diag, msg(dm_syntax_error), t ? token_text : "");
        }
        return active ? test : 0;
    }
    case code_elif: {
        if (!ok) {
            diag_error(diag, msg(dm_directive_name));
            return -1;
        }
        int test = name_is_defined(names, name);
        if (!cond_top) {
            diag_error(diag, msg(dm_elif_unmatched));
            return -1;
        }
        if (cond_top->else_seen) {
            diag_error(diag, msg(dm_elif_after_else));
            return -1;
        }
        if (cond_top->taken) {
            test = 0;
            cond_top->value = 0;
        } else {
            cond_top->value = cond_top->taken = test;
        }
        return cond_top->enclosing ? test : active;
    }
    case code_else: {
        if (!cond_top || cond_top->else_seen) {
            diag_error(diag, msg(dm_else_unmatched));
            return -1;
        }
        int value = cond_top->taken ? 0 : 1;
        cond_top->taken = 1;
        cond_top->value = value;
        cond_top->else_seen = 1;
        return cond_top->enclosing ? value : active;
    }
    case code_endif: {
        if (!cond_top) {
            diag_error(diag, msg(dm_endif_unmatched));
            return -1;
        }
        cond_entry* below = cond_top->below;
        std::free(cond_top);
        cond_top = below;
        return !cond_top || (cond_top->enclosing && cond_top->value);
    }
    }
    return active;
}

// ---- Replacement of defined names ----

// The new lines of a unit being rebuilt.
struct line_builder {
    unit lines; // the new chain
    int chars;  // characters added in all
    int failed; // a buffer could not be had, or the text grew too long
};

static int builder_new_line(diag_context& diag, line_builder* b, int line_no) {
    line_buffer* line = line_take(diag);
    if (!line) {
        b->failed = 1;
        return 1;
    }
    line->line_no = static_cast<std::uint32_t>(line_no);
    unit_append(&b->lines, line);
    return 0;
}

static void builder_put(diag_context& diag, line_builder* b, char_code c) {
    if (b->failed) return;
    if (++b->chars > expansion_max) {
        b->failed = 2;
        return;
    }
    line_buffer* line = b->lines.last;
    if (line->length >= new_line_max && builder_new_line(diag, b, line->line_no)) return;
    line = b->lines.last;
    line->text[line->length++] = c;
}

static void builder_put_bytes(diag_context& diag, line_builder* b, const char* text, int length) {
    char_code codes[body_text_max + 1];
    int n = bytes_to_codes(text, length, codes, body_text_max);
    for (int i = 0; i < n; i++)
        builder_put(diag, b, codes[i]);
}

// Copies the unit's text from one position up to another (to.line null: to
// the end), starting a new line at each line end.
static void copy_span(diag_context& diag, line_builder* b, scanner_position from,
                      scanner_position to) {
    line_buffer* line = from.line;
    int column = from.column;
    while (line && !b->failed) {
        int end = line == to.line ? to.column : line->length;
        if (end > line->length) end = line->length;
        for (int i = column; i < end; i++)
            builder_put(diag, b, line->text[i]);
        if (line == to.line) break;
        line = line->next;
        column = 0;
        if (line && builder_new_line(diag, b, line->line_no)) break;
    }
}

// Appends the replacement of e, replacing defined names of its body in turn.
// 0, or 1 after -33061 (a name met inside its own replacement).
static int expand(const name_table& names, diag_context& diag, line_builder* b, name_entry* e) {
    struct frame {
        name_entry* entry;
        int offset;
    };
    enum { frames_per_step = 64 };
    frame* stack = nullptr;
    int count = 0;
    int capacity = 0;
    int result = 0;
    auto push = [&](name_entry* n) {
        if (count == capacity) {
            int grown = capacity + frames_per_step;
            frame* bigger = static_cast<frame*>(checked_alloc(diag, grown * sizeof(frame)));
            if (!bigger) return 1;
            if (count) std::memcpy(bigger, stack, count * sizeof(frame));
            std::free(stack);
            stack = bigger;
            capacity = grown;
        }
        n->expanding = 1;
        stack[count++] = frame{n, 0};
        return 0;
    };
    if (push(e)) return 1;
    while (count > 0 && !b->failed) {
        frame* top = &stack[count - 1];
        name_entry* n = top->entry;
        if (top->offset >= n->body_length) {
            n->expanding = 0;
            count--;
            continue;
        }
        const unsigned char* p = n->body + top->offset;
        int kind = p[0];
        int len = p[1];
        const char* text = reinterpret_cast<const char*>(p + 2);
        top->offset += len + 3;
        if (kind == 1) {
            name_entry* inner = find_entry(names, text);
            if (inner && inner->is_defined) {
                if (inner->expanding) {
                    diag_error(diag, msg(dm_define_recursive), inner->name);
                    result = 1;
                    break;
                }
                if (push(inner)) {
                    result = 1;
                    break;
                }
                continue;
            }
        }
        builder_put_bytes(diag, b, text, len);
    }
    for (int i = 0; i < count; i++)
        stack[i].entry->expanding = 0;
    std::free(stack);
    return result;
}

int names_present(const name_table& names) {
    return names.newest != nullptr;
}

int replace_names(const name_table& names, diag_context& diag, const scan_setup& scan, unit* u,
                  int statement) {
    if (!names.newest || !u->first) return 0;
    line_builder b = {};
    if (builder_new_line(diag, &b, u->first->line_no)) return 1;
    space_tokens = 1;
    scanner_start(u, scan);
    scanner_position copied = {u->first, 0, static_cast<int>(u->first->line_no)};
    int replaced = 0;
    int problem = 0;
    for (;;) {
        int t = next_token_past_comments();
        if (t == 0) break;
        if (t == tok::STRING && token_wide_length > 512) {
            problem = 2;
            break;
        }
        if (t != tok::IDENTIFIER) continue;
        name_entry* e = find_entry(names, token_text);
        if (!e || !e->is_defined || (!statement && e->body_length == 0)) continue;
        scanner_position start = token_start_position();
        scanner_position end = scanner_tell();
        copy_span(diag, &b, copied, start);
        if (expand(names, diag, &b, e)) {
            problem = 1;
            break;
        }
        copied = end;
        replaced = 1;
        if (b.failed) break;
    }
    space_tokens = 0;
    // Names that expand to names can multiply the text without end; a unit
    // that grows past expansion_max characters keeps its text unreplaced.
    if (b.failed == 2) diag_error(diag, msg(dm_statement_too_long));
    if (!problem && replaced && !b.failed) {
        scanner_position end = {nullptr, 0, 0};
        copy_span(diag, &b, copied, end);
    }
    if (problem || !replaced || b.failed) {
        line_give_chain(b.lines.first);
        return problem == 1 || b.failed ? 1 : 0;
    }
    // The new lines follow the old ones line for line (the text between
    // tokens is copied as it stands), so an empty last line is a line of the
    // source and stays; only a rebuild from token texts, which ends with the
    // newline of the last line, would have an extra empty line to drop.
    line_give_chain(u->first);
    u->first = u->current = b.lines.first;
    u->last = b.lines.last;
    u->column = 0;
    return 0;
}
