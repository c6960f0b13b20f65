// The second pass: work file 1 read back group by group; C lines copied with
// their braces tracked, statements written as comments and handed to the
// grammar, declare sections buffered and parsed in one piece.
#include "dunlin/driver/second_pass.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "dunlin/base/byte_scan.h"
#include "dunlin/base/diag.h"
#include "dunlin/base/run_state.h"
#include "dunlin/codegen/generate.h"
#include "dunlin/sql/outline.h"
#include "dunlin/sql/parse.h"
#include "dunlin/sql/scanner.h"
#include "dunlin/host/symtab.h"
#include "dunlin/source/lines.h"
#include "dunlin/base/output.h"
#include "dunlin/driver/passes.h"
#include "dunlin/base/text_codes.h"
#include "dunlin/base/work_store.h"
#include "dunlin/source/work_file.h"

static unit declaration_buffer = {};
static int marker_due = 0;
// Where the open declare section began, for the error if it is never closed.
static const char* section_file = nullptr;
static int section_line = 0;

// File names met in file-name records. current_file points into this list,
// so each name stays alive until the run ends.
struct file_name_entry {
    file_name_entry* next;
    char name[1];
};
static file_name_entry* file_names = nullptr;

static const char* keep_file_name(const char* name) {
    for (file_name_entry* e = file_names; e; e = e->next)
        if (std::strcmp(e->name, name) == 0) return e->name;
    std::size_t n = std::strlen(name);
    file_name_entry* e = static_cast<file_name_entry*>(checked_alloc(sizeof *e + n));
    if (!e) return nullptr;
    std::memcpy(e->name, name, n + 1);
    e->next = file_names;
    file_names = e;
    return e->name;
}

void second_pass_reset() {
    line_give_chain(declaration_buffer.first);
    declaration_buffer = unit{};
    // current_file may point at a kept name that is about to go.
    current_file = input_name;
    while (file_names) {
        file_name_entry* next = file_names->next;
        std::free(file_names);
        file_names = next;
    }
    marker_due = 0;
}

// One group of records: a unit of lines, or a file name. A C line of its
// own read where every byte is one character stays in bytes: text (data)
// holds its text_length bytes, the record's prefix left out, with room for
// one more.
struct group {
    int type;
    unit lines;
    char file_name[record_file_name_max + 1];
    unsigned char data[record_data_max + 1];
    const unsigned char* text; // null: the group is in lines
    int text_length;
    int text_line;
};

// Reads a group. 0; -1 at the end of the file; 1 when a record is short or
// cannot be converted (reported; the pass ends). With bytes_ok a group of
// one C line is left in bytes.
static int read_group(record_reader* reader, group* g, bool bytes_ok) {
    g->lines = unit{};
    g->text = nullptr;
    char_code codes[line_prefix_chars + line_max_chars];
    for (;;) {
        record_header h;
        const unsigned char* data = nullptr;
        int r = read_record(reader, &h, &data);
        if (r < 0 && !g->lines.first) return -1;
        if (r != 0) {
            // A short record: work file 1 cannot be read back whole.
            diag_error(msg(dm_cannot_open), work_file_1);
            return 1;
        }
        g->type = h.type;
        if (bytes_ok && h.type == record_c_line && h.last && !g->lines.first) {
            int n = h.length > line_prefix_chars ? h.length - line_prefix_chars : 0;
            if (n > line_max_chars) n = line_max_chars;
            std::memcpy(g->data, data + line_prefix_chars, static_cast<std::size_t>(n));
            g->text = g->data;
            g->text_length = n;
            g->text_line = static_cast<int>(h.line);
            return 0;
        }
        if (h.type == record_file_name) {
            int n = h.length > 3 ? h.length - 3 : 0;
            if (n > record_file_name_max) n = record_file_name_max;
            std::memcpy(g->file_name, data + 3, n);
            g->file_name[n] = 0;
            if (h.last) return 0;
            continue;
        }
        int n = bytes_to_codes(reinterpret_cast<const char*>(data), h.length, codes,
                               line_prefix_chars + line_max_chars);
        if (n < 0) {
            current_line = h.line;
            diag_error(msg(dm_bad_character));
            return 1;
        }
        line_buffer* line = line_take();
        if (!line) return 1;
        line->line_no = h.line;
        for (int i = 0; i < line_prefix_chars; i++)
            line->prefix[i] = i < n ? codes[i] : ' ';
        int chars = n > line_prefix_chars ? n - line_prefix_chars : 0;
        std::memcpy(line->text, codes + line_prefix_chars, chars * sizeof(char_code));
        line->length = static_cast<std::int16_t>(chars);
        unit_append(&g->lines, line);
        if (h.last) return 0;
    }
}

static void write_newline() {
    write_char('\n');
}

// Writes a line's prefix and text after replacing "/*" and "*/" by "**", so
// the text cannot end the comment it is written in.
static void write_commented_line(const line_buffer* line) {
    // Where every byte is one character, the line is written as bytes, the
    // same replacement made on them.
    if (codes_single_byte()) {
        char bytes[line_prefix_chars + line_max_chars + 1];
        int n = 0;
        bool narrow = true;
        for (int i = 0; i < line_prefix_chars; i++)
            bytes[n++] = static_cast<char>(line->prefix[i]);
        for (int i = 0; i < line->length && narrow; i++) {
            narrow = line->text[i] <= 0xff;
            bytes[n++] = static_cast<char>(line->text[i]);
        }
        if (narrow) {
            for (int i = 0; i + 1 < n; i++) {
                if ((bytes[i] == '/' && bytes[i + 1] == '*') ||
                    (bytes[i] == '*' && bytes[i + 1] == '/')) {
                    bytes[i] = bytes[i + 1] = '*';
                    i++;
                }
            }
            bytes[n++] = '\n';
            write_text(bytes, static_cast<std::size_t>(n));
            return;
        }
    }
    char_code codes[line_prefix_chars + line_max_chars];
    int n = 0;
    for (int i = 0; i < line_prefix_chars; i++)
        codes[n++] = line->prefix[i];
    for (int i = 0; i < line->length; i++)
        codes[n++] = line->text[i];
    for (int i = 0; i + 1 < n; i++) {
        if ((codes[i] == '/' && codes[i + 1] == '*') || (codes[i] == '*' && codes[i + 1] == '/')) {
            codes[i] = codes[i + 1] = '*';
            i++;
        }
    }
    write_codes(codes, n);
    write_newline();
}

static void write_statement_comment(unit* u) {
    write_string("/*\n");
    for (line_buffer* line = u->first; line; line = line->next)
        write_commented_line(line);
    write_string(" */\n");
    emit_line_marker();
}

// The comment check of a directive's comment copy: nested comment
// delimiters become "**" so that the copy stays one comment.
static void write_comment_group(unit* u) {
    int depth = 0;
    char_code codes[line_prefix_chars + line_max_chars];
    for (line_buffer* line = u->first; line; line = line->next) {
        int n = 0;
        for (int i = 0; i < line_prefix_chars; i++)
            codes[n++] = line->prefix[i];
        for (int i = 0; i < line->length; i++)
            codes[n++] = line->text[i];
        for (int i = 0; i + 1 < n; i++) {
            if (codes[i] == '/' && codes[i + 1] == '*') {
                if (depth > 0) codes[i] = codes[i + 1] = '*';
                depth++;
                i++;
            } else if (codes[i] == '*' && codes[i + 1] == '/') {
                if (depth >= 2) {
                    codes[i] = codes[i + 1] = '*';
                } else if (depth == 0) {
                    // Text of the copy closed the comment early, so this
                    // "*/" stands outside any comment. Two spaces keep the
                    // columns and are valid C wherever they fall; a "*" or
                    // a "/" left here would be an operator.
                    codes[i] = codes[i + 1] = ' ';
                }
                if (depth > 0) depth--;
                i++;
            }
        }
        write_codes(codes, n);
        write_newline();
    }
    emit_line_marker();
}

// The braces of a C group open and close host-variable scopes. The outline
// finds them without making tokens; a group it cannot vouch for (a quote
// left open, very long text) is scanned by tokens, which reports what it
// finds. Either way each brace acts at its line, and the position is left
// at the group's last line.
static void track_braces(const scan_setup& scan, unit* u) {
    static unit_outline outline; // its brace list is kept for the next group
    outline_unit(u, true, &outline);
    if (outline.plain) {
        for (const brace_mark& b : outline.braces) {
            current_line = b.line;
            if (b.open)
                scope_brace_open();
            else
                scope_brace_close();
        }
        if (u->last) current_line = u->last->line_no;
        token_pool_reset();
        return;
    }
    comment_tokens = 1;
    scanner_start(u, scan);
    for (;;) {
        int t = next_token_past_comments();
        if (t == 0) break;
        if (t == tok::LEFT_BRACE)
            scope_brace_open();
        else if (t == tok::RIGHT_BRACE)
            scope_brace_close();
    }
    comment_tokens = 0;
    token_pool_reset();
}

// The braces of a C line in bytes that the outline cannot vouch for: the
// line is put in a line buffer for the token scan.
static void track_line_by_tokens(const scan_setup& scan, const group* g) {
    line_buffer* line = line_take();
    if (!line) {
        stop_pass = 1;
        return;
    }
    line->line_no = static_cast<std::uint32_t>(g->text_line);
    for (int i = 0; i < g->text_length; i++)
        line->text[i] = g->data[i];
    line->length = static_cast<std::int16_t>(g->text_length);
    unit u = {};
    unit_append(&u, line);
    track_braces(scan, &u);
    line_give_chain(u.first);
}

// A C group of one line in bytes: written with its newline, its braces
// tracked as handle_c_group does (a line the outline cannot vouch for is
// put in a line buffer for the token scan).
static void handle_c_line(const scan_setup& scan, group* g) {
    current_line = g->text_line;
    if (marker_due) emit_line_marker();
    unsigned char* text = g->data;
    int n = g->text_length;
    text[n] = '\n';
    write_text(reinterpret_cast<const char*>(text), static_cast<std::size_t>(n) + 1);
    // A line without braces, quotes, comments, "#" and NUL has a plain
    // outline without braces: nothing to track.
    if (find_byte_of<'{', '}', '"', '\'', '/', '#', '\0'>(text, 0, n) < n) {
        static unit_outline outline; // its brace list is kept for the next line
        outline_line_bytes(text, n, g->text_line, true, &outline);
        if (!outline.plain) {
            track_line_by_tokens(scan, g);
            marker_due = 0;
            return;
        }
        for (const brace_mark& b : outline.braces)
            if (b.open)
                scope_brace_open();
            else
                scope_brace_close();
    }
    token_pool_reset();
    marker_due = 0;
}

static void handle_c_group(const parse_context& parser, const scan_setup& scan, unit* u) {
    if (parser.in_declare_section) {
        while (u->first) {
            line_buffer* line = u->first;
            u->first = line->next;
            unit_append(&declaration_buffer, line);
        }
        u->last = nullptr;
        return;
    }
    if (marker_due) emit_line_marker();
    for (line_buffer* line = u->first; line && !stop_pass; line = line->next) {
        write_codes(line->text, line->length);
        write_newline();
    }
    track_braces(scan, u);
    marker_due = 0;
}

static void handle_statement_group(parse_context& parser, const scan_setup& scan, unit* u) {
    if (!parser.in_declare_section) write_statement_comment(u);
    scanner_start(u, scan);
    // The introducer: "$", or "exec" and the word after it.
    enum { code_exec = 257 };
    int t = next_token();
    parser.statement_form = t == code_exec;
    if (parser.statement_form) next_token();
    bool was_in_section = parser.in_declare_section;
    parse_unit(parser, u);
    if (parser.in_declare_section && !was_in_section) {
        section_file = current_file;
        section_line = u->first ? u->first->line_no : current_line;
    }
    if (parser.declarations_pending) {
        parser.statement_form = 0;
        if (declaration_buffer.first) {
            scanner_start(&declaration_buffer, scan);
            emit_line_marker();
            parse_unit(parser, &declaration_buffer);
            scanner_start(u, scan);
            line_give_chain(declaration_buffer.first);
            declaration_buffer = unit{};
        }
        parser.declarations_pending = false;
        write_statement_comment(u);
        write_newline();
    }
}

void second_pass(const run_settings& settings) {
    input_stream = work_store_open(work_file_1);
    if (!input_stream) {
        diag_error(msg(dm_cannot_open), work_file_1);
        return;
    }
    output_stream = work_store_create(work_file_2);
    if (!output_stream) {
        diag_error(msg(dm_cannot_create), work_file_2);
        std::fclose(input_stream);
        input_stream = nullptr;
        return;
    }
    output_gather(); // the many short writes go out in large pieces
    current_line = 0;
    stop_pass = 0;
    marker_due = 0;
    current_file = output_name;
    // One parser for every unit of the pass; its statements go to the
    // code generator.
    parse_context parser;
    parser.write = generate_statement;
    parser.settings = &settings;
    // Token texts stay in the pool until the statement that holds them ends.
    const scan_setup scan{settings.delim_ident, 1};
    group g;
    // The records come through a block of their own: most cost no call.
    std::unique_ptr<record_reader> reader(new record_reader);
    record_reader_start(reader.get(), input_stream);
    bool single_byte = codes_single_byte() != 0;
    while (!stop_pass) {
        if (read_group(reader.get(), &g, single_byte && !parser.in_declare_section) != 0) break;
        if (g.text) {
            handle_c_line(scan, &g);
            continue;
        }
        if (g.type == record_file_name) {
            if (current_line != 0) emit_line_marker();
            const char* name = keep_file_name(g.file_name);
            if (name) current_file = name;
            marker_due = 1;
            continue;
        }
        unit* u = &g.lines;
        scanner_start(u, scan);
        switch (g.type) {
        case record_c_line:
            handle_c_group(parser, scan, u);
            break;
        case record_comment:
            write_comment_group(u);
            break;
        case record_statement:
            handle_statement_group(parser, scan, u);
            break;
        }
        line_give_chain(u->first);
    }
    // A declare section still open at the end would take every C line after
    // its BEGIN out of the output; the run fails instead of losing them.
    // The error points at the BEGIN DECLARE SECTION that was left open.
    if (parser.in_declare_section && !stop_pass) {
        current_file = section_file;
        current_line = section_line;
        diag_error(msg(dm_unfinished_at_end));
    }
    parse_context_end(parser);
    line_give_chain(declaration_buffer.first);
    declaration_buffer = unit{};
    std::fclose(input_stream);
    input_stream = nullptr;
    output_close();
}
