// The second pass: work file 1 read back group by group; C lines copied with
// their braces tracked, statements written as comments and handed to the
// grammar, declare sections buffered and parsed in one piece.

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <memory>

#include "dunlin/base/byte_scan.h"
#include "dunlin/base/diag.h"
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

namespace {

// What the second pass keeps from one group to the next.
struct second_pass_state {
    diag_context& diag;
    run_files& files;
    scan_setup scan;
    unit declaration_buffer = {}; // the lines of the open declare section
    int marker_due = 0;
    // Where the open declare section began, for the error if it is never closed.
    const char* section_file = nullptr;
    int section_line = 0;
};

// The kept copy of a file name (see run_files), or null when memory ran out.
const char* keep_file_name(diag_context& diag, run_files& files, const char* name) {
    for (const std::string& kept : files.file_names)
        if (kept == name) return kept.c_str();
    try {
        files.file_names.emplace_back(name);
    } catch (const std::bad_alloc&) {
        diag_error(diag, msg(dm_out_of_memory));
        return nullptr;
    }
    return files.file_names.back().c_str();
}

} // namespace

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
static int read_group(diag_context& diag, const run_files& files, record_reader* reader, group* g,
                      bool bytes_ok) {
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
            diag_error(diag, msg(dm_cannot_open), files.work_file_1);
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
            diag.line = h.line;
            diag_error(diag, msg(dm_bad_character));
            return 1;
        }
        line_buffer* line = line_take(diag);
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
        char_code high = 0; // the text's codes or-ed: a byte each when below 256
        for (int i = 0; i < line->length; i++)
            high |= line->text[i];
        if (high <= 0xff) {
            for (int i = 0; i < line_prefix_chars; i++)
                bytes[n++] = static_cast<char>(line->prefix[i]);
            for (int i = 0; i < line->length; i++)
                bytes[n++] = static_cast<char>(line->text[i]);
            // From one "/" or "*" to the next: most bytes are neither.
            const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes);
            for (int i = find_byte_of<'/', '*'>(b, 0, n - 1); i + 1 < n;
                 i = find_byte_of<'/', '*'>(b, i + 1, n - 1)) {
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
static void track_braces(diag_context& diag, const scan_setup& scan, unit* u) {
    static unit_outline outline; // its brace list is kept for the next group
    outline_unit(u, true, &outline);
    if (outline.plain) {
        for (const brace_mark& b : outline.braces) {
            diag.line = b.line;
            if (b.open)
                scope_brace_open(diag);
            else
                scope_brace_close(diag);
        }
        if (u->last) diag.line = u->last->line_no;
        token_pool_reset();
        return;
    }
    comment_tokens = 1;
    scanner_start(u, scan);
    for (;;) {
        int t = next_token_past_comments();
        if (t == 0) break;
        if (t == tok::LEFT_BRACE)
            scope_brace_open(diag);
        else if (t == tok::RIGHT_BRACE)
            scope_brace_close(diag);
    }
    comment_tokens = 0;
    token_pool_reset();
}

// The braces of a C line in bytes that the outline cannot vouch for: the
// line is put in a line buffer for the token scan.
static void track_line_by_tokens(second_pass_state& st, const group* g) {
    line_buffer* line = line_take(st.diag);
    if (!line) {
        st.files.stop_pass = 1;
        return;
    }
    line->line_no = static_cast<std::uint32_t>(g->text_line);
    for (int i = 0; i < g->text_length; i++)
        line->text[i] = g->data[i];
    line->length = static_cast<std::int16_t>(g->text_length);
    unit u = {};
    unit_append(&u, line);
    track_braces(st.diag, st.scan, &u);
    line_give_chain(u.first);
}

// A C group of one line in bytes: written with its newline, its braces
// tracked as handle_c_group does (a line the outline cannot vouch for is
// put in a line buffer for the token scan).
static void handle_c_line(second_pass_state& st, group* g) {
    diag_context& diag = st.diag;
    diag.line = g->text_line;
    if (st.marker_due) emit_line_marker();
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
            track_line_by_tokens(st, g);
            st.marker_due = 0;
            return;
        }
        for (const brace_mark& b : outline.braces)
            if (b.open)
                scope_brace_open(diag);
            else
                scope_brace_close(diag);
    }
    token_pool_reset();
    st.marker_due = 0;
}

static void handle_c_group(second_pass_state& st, const parse_context& parser, unit* u) {
    if (parser.in_declare_section) {
        while (u->first) {
            line_buffer* line = u->first;
            u->first = line->next;
            unit_append(&st.declaration_buffer, line);
        }
        u->last = nullptr;
        return;
    }
    if (st.marker_due) emit_line_marker();
    for (line_buffer* line = u->first; line && !st.files.stop_pass; line = line->next) {
        write_codes(line->text, line->length);
        write_newline();
    }
    track_braces(st.diag, st.scan, u);
    st.marker_due = 0;
}

static void handle_statement_group(second_pass_state& st, parse_context& parser, unit* u) {
    diag_context& diag = st.diag;
    const scan_setup& scan = st.scan;
    unit& declaration_buffer = st.declaration_buffer;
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
        st.section_file = diag.file;
        st.section_line = u->first ? u->first->line_no : diag.line;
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

void second_pass(run_context& run) {
    diag_context& diag = run.diag;
    const run_settings& settings = run.settings;
    run_files& files = run.files;
    output_attach(files, diag, settings);
    files.input_stream = work_store_open(files.work_file_1);
    if (!files.input_stream) {
        diag_error(diag, msg(dm_cannot_open), files.work_file_1);
        return;
    }
    files.output_stream = work_store_create(files.work_file_2);
    if (!files.output_stream) {
        diag_error(diag, msg(dm_cannot_create), files.work_file_2);
        std::fclose(files.input_stream);
        files.input_stream = nullptr;
        return;
    }
    output_gather(); // the many short writes go out in large pieces
    diag.line = 0;
    files.stop_pass = 0;
    diag.file = files.output_name;
    // One parser for every unit of the pass; its statements go to the
    // code generator.
    parse_context parser;
    parser.write = generate_statement;
    parser.settings = &settings;
    parser.diag = &diag;
    parser.names = &run.names;
    // Token texts stay in the pool until the statement that holds them ends.
    second_pass_state st{diag, files, scan_setup{settings.delim_ident, 1, &diag}};
    const scan_setup& scan = st.scan;
    group g;
    // The records come through a block of their own: most cost no call.
    std::unique_ptr<record_reader> reader(new record_reader);
    record_reader_start(reader.get(), files.input_stream);
    bool single_byte = codes_single_byte() != 0;
    while (!files.stop_pass) {
        if (read_group(diag, files, reader.get(), &g, single_byte && !parser.in_declare_section) !=
            0)
            break;
        if (g.text) {
            handle_c_line(st, &g);
            continue;
        }
        if (g.type == record_file_name) {
            if (diag.line != 0) emit_line_marker();
            const char* name = keep_file_name(diag, files, g.file_name);
            if (name) diag.file = name;
            st.marker_due = 1;
            continue;
        }
        unit* u = &g.lines;
        scanner_start(u, scan);
        switch (g.type) {
        case record_c_line:
            handle_c_group(st, parser, u);
            break;
        case record_comment:
            write_comment_group(u);
            break;
        case record_statement:
            handle_statement_group(st, parser, u);
            break;
        }
        line_give_chain(u->first);
    }
    // A declare section still open at the end would take every C line after
    // its BEGIN out of the output; the run fails instead of losing them.
    // The error points at the BEGIN DECLARE SECTION that was left open.
    if (parser.in_declare_section && !files.stop_pass) {
        diag.file = st.section_file;
        diag.line = st.section_line;
        diag_error(diag, msg(dm_unfinished_at_end));
    }
    parse_context_end(parser);
    line_give_chain(st.declaration_buffer.first);
    std::fclose(files.input_stream);
    files.input_stream = nullptr;
    output_close();
}
