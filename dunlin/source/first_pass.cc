// The first pass: lines, units, statement recognition and work file 1.
#include "dunlin/source/first_pass.h"

#include <cstdlib>
#include <cstring>

#include "dunlin/base/byte_scan.h"
#include "dunlin/base/diag.h"
#include "dunlin/sql/outline.h"
#include "dunlin/sql/scanner.h"
#include "dunlin/source/directives.h"
#include "dunlin/source/file_system.h"
#include "dunlin/source/lines.h"
#include "dunlin/base/text_codes.h"
#include "dunlin/base/work_store.h"
#include "dunlin/source/work_file.h"
#include "dunlin/base/output.h"
#include "support/langsup.h"

// Keyword and token codes the recognition reads (fixed by the scanner).
enum {
    code_exec = 257,
    code_sql = 258,
    code_begin = 259,
    code_declare = 260,
    code_end = 261,
    code_section = 262,
    code_include = 263,
    code_union = 507,
    code_extern = 557,
    code_parameter = 563,
    code_register = 564,
    code_static = 566,
    code_struct = 568,
    code_typedef = 569,
};

// Bytes read from a file at a time where every byte is one character.
constexpr std::size_t source_block = 64 * 1024;

// One file being read. Where every byte is one character the file is read
// in large blocks into block, and a line is taken from there whole;
// otherwise the locale reads it character by character from the stream.
struct source_file {
    std::FILE* stream;
    int line_count;  // physical lines read, the first is 1
    char* block;     // source_block bytes, or null: read through the locale
    std::size_t at;  // next byte of block
    std::size_t end; // bytes held in block
    bool failed;     // a read of the stream failed
    // Lines given back by a split, read again before the next line of the
    // stream; they belong to this file only.
    line_buffer* pushback;
};

// Fills the block again: false at the end of the file or on a failure.
static bool refill(source_file* src) {
    src->at = 0;
    src->end = std::fread(src->block, 1, source_block, src->stream);
    if (src->end == 0 && std::ferror(src->stream)) src->failed = true;
    return src->end > 0;
}

// The next byte of the block, or -1 (with *error) at the end or on a failure.
static int block_getc(source_file* src, int* error) {
    if (src->at == src->end && !refill(src)) {
        *error = src->failed ? ls_err_io : ls_err_end;
        return -1;
    }
    return static_cast<unsigned char>(src->block[src->at++]);
}

// Widens n bytes into codes: false when a carriage return or a NUL is among
// them (the codes are then not all written).
static bool widen_plain(const unsigned char* __restrict bytes, std::size_t n,
                        char_code* __restrict out) {
    unsigned special = 0;
    for (std::size_t i = 0; i < n; i++) {
        special |= static_cast<unsigned>(bytes[i] == '\r') | static_cast<unsigned>(bytes[i] == 0);
        out[i] = bytes[i];
    }
    return special == 0;
}

// A whole line in the block with nothing to look at byte by byte: no
// carriage return, no NUL, not too long for the line. Its text is copied and
// the block's position moved past its newline; false leaves both as they
// were, for the character by character reading.
static bool take_plain_line(source_file* src, line_buffer* line) {
    const char* start = src->block + src->at;
    std::size_t left = src->end - src->at;
    const void* newline = std::memchr(
        start, '\n', left < std::size_t{line_max_chars} ? left : std::size_t{line_max_chars});
    if (!newline) return false;
    std::size_t n = static_cast<std::size_t>(static_cast<const char*>(newline) - start);
    if (!widen_plain(reinterpret_cast<const unsigned char*>(start), n, line->text)) return false;
    line->length = static_cast<std::int16_t>(n);
    src->at += n + 1;
    return true;
}

// Whether a carriage return or a NUL is among n bytes.
static bool has_cr_or_nul(const unsigned char* bytes, int n) {
    return find_byte_of<'\r', '\0'>(bytes, 0, n) < n;
}

// Whether "exec" in any case is among n bytes (as the outline finds it:
// anywhere, also inside a longer word).
static bool has_exec_word(const unsigned char* bytes, int n) {
    for (int i = find_byte_of<'x', 'X'>(bytes, 0, n); i < n;
         i = find_byte_of<'x', 'X'>(bytes, i + 1, n))
        if (i > 0 && i + 3 <= n && (bytes[i - 1] | 0x20) == 'e' && (bytes[i + 1] | 0x20) == 'e' &&
            (bytes[i + 2] | 0x20) == 'c')
            return true;
    return false;
}

// The outline of the unit being read (its brace list is reused).
static unit_outline unit_shape;

// A line of C code that would be a unit of its own and be written as it
// stands (no statement, nothing the token scan reports, no defined names to
// replace, not continued) is taken straight from the block: its bytes are
// looked at in place and written as the record, with no line buffer and no
// character codes. 1 when the line was taken (and written while copying);
// 0 when it is left for read_unit, everything as it was.
static int take_c_line(first_pass_context& pass, source_file* src) {
    diag_context& diag = pass.diag;
    if (!src->block || src->pushback || pass.declare_section_open || names_present(pass.names))
        return 0;
    const char* start = src->block + src->at;
    std::size_t left = src->end - src->at;
    const void* newline = std::memchr(
        start, '\n', left < std::size_t{line_max_chars} ? left : std::size_t{line_max_chars});
    if (!newline) return 0;
    int n = static_cast<int>(static_cast<const char*>(newline) - start);
    const unsigned char* text = reinterpret_cast<const unsigned char*>(start);
    int line_no = src->line_count + 1;
    int length = n;
    if (find_byte_of<'/', '"', '\'', '\\', '#', '$', '\r', '\0'>(text, 0, n) == n &&
        !has_exec_word(text, n)) {
        // Nothing that opens a comment or a quote, continues the line,
        // begins a "#" line or a statement: the scans would only trim it.
        while (length > 0 && text[length - 1] == ' ')
            length--;
    } else {
        if (has_cr_or_nul(text, n)) return 0;
        scan_state cs = {};
        if (continuation_scan_bytes(text, n, &cs, &length)) return 0;
        outline_line_bytes(text, length, line_no, false, &unit_shape);
        if (!unit_shape.plain || unit_shape.introducer) return 0;
    }
    src->at += static_cast<std::size_t>(n) + 1;
    src->line_count = line_no;
    diag.line = line_no;
    pass.struct_statement = 0;
    if (!pass.copy_active) return 1;
    char data[line_prefix_chars + line_max_chars];
    data[0] = ' ';
    data[1] = '*';
    data[2] = ' ';
    std::memcpy(data + line_prefix_chars, text, static_cast<std::size_t>(length));
    record_header h = {record_c_line, 1, static_cast<std::uint32_t>(line_no), 0};
    write_record(pass.files.output_stream, h, data,
                 static_cast<std::size_t>(line_prefix_chars + length));
    return 1;
}

// Stores a character while fewer than line_max_chars are held; storing the
// last one that fits reports -33020, later ones are dropped.
static void store_char(diag_context& diag, line_buffer* line, int* n, char_code c) {
    if (*n >= line_max_chars) return;
    line->text[(*n)++] = c;
    if (*n == line_max_chars) diag_error(diag, msg(dm_line_too_long));
}

// Reads one line (a pushed-back one first). 0, or -1 at the end of the file.
static int read_line(diag_context& diag, source_file* src, line_buffer** out) {
    if (src->pushback) {
        line_buffer* line = src->pushback;
        src->pushback = line->next;
        if (src->pushback) src->pushback->prev = nullptr;
        line->next = line->prev = nullptr;
        diag.line = line->line_no;
        *out = line;
        return 0;
    }
    line_buffer* line = line_take(diag);
    if (!line) return -1;
    src->line_count += 1;
    line->line_no = static_cast<std::uint32_t>(src->line_count);
    diag.line = src->line_count;
    int n = 0;
    // Text streams here do not turn "\r\n" into "\n": a carriage return
    // waits for the next character and is dropped before a newline (or at
    // the end of the input), so such a file reads as one with plain
    // newlines, also at the line-length limit.
    int cr_pending = 0;
    // In a single-byte code set each byte is its code: a line is read
    // without asking the locale for every character, most lines whole.
    if (src->block && take_plain_line(src, line)) {
        *out = line;
        return 0;
    }
    for (;;) {
        int error = 0;
        int c = src->block ? block_getc(src, &error) : codes_getc(src->stream, &error);
        if (cr_pending && c != '\n' && c >= 0) {
            cr_pending = 0;
            store_char(diag, line, &n, '\r');
        }
        if (c < 0) {
            if (error == ls_err_bad_char) {
                diag_error(diag, msg(dm_bad_character));
                continue;
            }
            if (error == ls_err_short_char)
                diag_error(diag, msg(dm_incomplete_character));
            else if (error == ls_err_io || error == ls_err_not_char)
                diag_error(diag, msg(dm_cannot_read_input));
            else if (error != ls_err_end)
                diag_error(diag, msg(dm_cannot_decode_input), error);
            if (n == 0 && !cr_pending) {
                line_give(line);
                return -1;
            }
            break;
        }
        if (c == '\n') break;
        if (c == '\r') {
            cr_pending = 1;
            continue;
        }
        if (c == 0) {
            // A NUL byte is no character of a source text: it would end the
            // scanner's input in mid-line and reach the C compiler. It is
            // reported as a bad character and skipped.
            diag_error(diag, msg(dm_bad_character));
            continue;
        }
        store_char(diag, line, &n, static_cast<char_code>(c));
    }
    line->length = static_cast<std::int16_t>(n);
    *out = line;
    return 0;
}

// -33017 for a unit the file ended in: at its first line marked continued,
// else (a statement still waiting for its end) at its first line.
static void report_unfinished(diag_context& diag, unit* u) {
    diag.line = u->first->line_no;
    for (line_buffer* l = u->first; l; l = l->next)
        if (l->continued) {
            diag.line = l->line_no;
            break;
        }
    diag_error(diag, msg(dm_unfinished_at_end));
}

// Reads the continuation lines of the unit's last line while it continues.
// 0, or 1 after -33017 when the file ends first.
static int read_continuations(diag_context& diag, source_file* src, unit* u, scan_state* cs) {
    while (u->last->continued) {
        line_buffer* line;
        if (read_line(diag, src, &line) < 0) {
            report_unfinished(diag, u);
            return 1;
        }
        unit_append(u, line);
        continuation_scan(line, cs);
    }
    return 0;
}

// Reads a further line with its continuation lines into the unit.
static int read_more(diag_context& diag, source_file* src, unit* u, int blank,
                     scan_state* blank_state, int stop_at_semicolon) {
    line_buffer* line;
    if (read_line(diag, src, &line) < 0) {
        report_unfinished(diag, u);
        return 1;
    }
    line_buffer* first_new = line;
    unit_append(u, line);
    scan_state cs = {};
    continuation_scan(line, &cs);
    if (read_continuations(diag, src, u, &cs)) return 1;
    if (blank) {
        unit part = {first_new, u->last, first_new, 0};
        blank_comments(&part, blank_state, stop_at_semicolon);
    }
    return 0;
}

// What the recognition read. For a statement: how many words after the
// introducer the end scan does not read again (the scanner gives back one of
// two). For C code: the tokens read, so that the search for a statement
// inside the unit goes on after them instead of scanning them again, which
// would report a scanner error on them twice.
struct recognition {
    int is_statement;
    int skip_words;
    int first;                   // the unit's first token (next_token)
    scanner_position first_from; // scanner position before it
    scanner_position first_at;   // its start
    int second;                  // after "exec": the token read next, else -1
    scanner_position second_from;
};

// Start of an embedded statement: the first tokens of the unit.
static recognition recognise(first_pass_context& pass, unit* u) {
    recognition r = {};
    r.second = -1;
    pass.struct_statement = 0;
    in_brackets = 0;
    scanner_start(u, pass.scan);
    r.first_from = scanner_tell();
    int t = next_token();
    r.first = t;
    r.first_at = token_start_position();
    int exec_form = 0;
    if (t == tok::DOLLAR) {
        r.is_statement = 1;
    } else if (t == code_exec) {
        r.second_from = scanner_tell();
        r.second = next_token();
        if (r.second != code_sql) return r;
        r.is_statement = 1;
        exec_form = 1;
    } else {
        return r;
    }
    t = next_token();
    if (t == code_struct) {
        pass.struct_statement = 1;
    } else if (t == code_typedef) {
        r.skip_words = 1;
        if (next_token() == code_struct) pass.struct_statement = 1;
    } else if (exec_form && (t == code_begin || t == code_end)) {
        r.skip_words = 1;
        if (next_token() == code_declare) pass.declare_section_open = (t == code_begin);
    }
    return r;
}

// Makes the scanner read the unit again from just after its introducer and
// the words the recognition does not give back.
static void skip_introducer(const scan_setup& scan, unit* u, int skip_words) {
    scanner_start(u, scan);
    if (next_token() == code_exec) next_token();
    for (int i = 0; i < skip_words; i++)
        next_token();
}

// Appends ";" to the unit's last line (or a line of its own when full).
static int append_semicolon(diag_context& diag, unit* u) {
    line_buffer* last = u->last;
    if (last->length < line_max_chars) {
        last->text[last->length++] = ';';
        return 0;
    }
    line_buffer* line = line_take(diag);
    if (!line) return 1;
    line->line_no = last->line_no;
    line->text[0] = ';';
    line->length = 1;
    unit_append(u, line);
    return 0;
}

// Directive words end a statement at the line end, as declare sections do.
static int is_directive_code(int t) {
    return t >= 264 && t <= 270;
}

// End of a statement: the state machine over its tokens. Leaves the position
// after the terminator in *after (line null when a ";" was appended).
static int find_statement_end(first_pass_context& pass, source_file* src, unit* u, int blank,
                              scanner_position* after) {
    diag_context& diag = pass.diag;
    int state = 0;
    int braces = 0;
    scan_state blank_state = {};
    int stop = !(pass.declare_section_open || pass.struct_statement);
    if (blank) blank_comments(u, &blank_state, stop);
    after->line = nullptr;
    for (;;) {
        int t = next_token_past_comments();
        switch (t) {
        case 0:
            if (state == 3 || state == 5) {
                diag_warning(diag, msg(dm_semicolon_assumed));
                return append_semicolon(diag, u);
            }
            {
                line_buffer* old_last = u->last;
                if (read_more(diag, src, u, 1, &blank_state, stop)) return 1;
                scanner_position at = {old_last->next, 0,
                                       static_cast<int>(old_last->next->line_no)};
                scanner_seek(at);
            }
            break;
        case code_begin:
        case code_end:
            state = state == 0 ? 1 : state == 4 ? 4 : 6;
            break;
        case code_declare:
            state = state == 1 ? 2 : 6;
            break;
        case code_section:
            state = state == 2 ? 3 : 6;
            break;
        case code_union:
        case code_struct:
        case code_typedef:
            if (state == 0) {
                state = 4;
                braces = 0;
            }
            break;
        case tok::SEMICOLON:
            if (state == 4 && braces > 0) break;
            *after = scanner_tell();
            return 0;
        case tok::DOUBLE_DASH:
            if (in_brackets) break;
            pass.dash_comment = 1;
            if (read_more(diag, src, u, 1, &blank_state, stop)) return 1;
            break;
        case tok::LEFT_BRACE:
        case tok::RIGHT_BRACE:
            if (state == 0) {
                *after = scanner_tell();
                return 0;
            }
            if (state == 4)
                braces += t == tok::LEFT_BRACE ? 1 : -1;
            else
                state = 6;
            break;
        case code_extern:
        case code_parameter:
        case code_register:
        case code_static:
            break;
        default:
            if (is_directive_code(t))
                state = state == 0 ? 5 : 6;
            else if (state != 4 && state != 5)
                state = 6;
            break;
        }
    }
}

// First non-blank position of the unit; splitting there would leave the
// unit empty and read the same text again without end.
static int before_first_text(unit* u, const scanner_position& at) {
    for (line_buffer* line = u->first; line; line = line->next) {
        for (int i = 0; i < line->length; i++)
            if (line->text[i] != ' ') return line == at.line && at.column <= i;
        if (line == at.line) return 1;
    }
    return 1;
}

// Splits the unit at a scanner position; a position at the end of a line
// that has a next line splits before that next line.
static int split_at(diag_context& diag, source_file* src, unit* u, scanner_position at) {
    if (!at.line || before_first_text(u, at)) return 0;
    if (at.column >= at.line->length && at.line->next) {
        at.line = at.line->next;
        at.column = 0;
    }
    if (at.column >= at.line->length && !at.line->next) return 0;
    return split_unit(diag, &src->pushback, u, at.line, at.column);
}

// Goes on from a token read with next_token from position from as
// next_token_past_comments would have: past a C comment while text is left.
static int past_comments(int t, const scanner_position& from) {
    if (t != 0) return t;
    scanner_position after = scanner_tell();
    if (position_at_end(after)) return 0;
    if (after.line == from.line && after.column == from.column) return 0;
    return next_token_past_comments();
}

// A C stretch: finds a statement that starts inside it and splits there. The
// scan goes on from where the recognition r stopped; blanking comments in
// between leaves the columns, and so the scanner position, as they were.
static int split_c_code(diag_context& diag, source_file* src, unit* u, const recognition& r) {
    int t = r.first;
    scanner_position at = r.first_at;
    if (t == 0) {
        t = past_comments(0, r.first_from);
        at = token_start_position();
    }
    int second = r.second;
    for (;;) {
        if (t == 0) return 0;
        if (t == tok::DOLLAR) return split_at(diag, src, u, at);
        if (t == code_exec) {
            int t2 =
                second >= 0 ? past_comments(second, r.second_from) : next_token_past_comments();
            second = -1;
            if (t2 == code_sql) return split_at(diag, src, u, at);
            if (t2 == 0) return 0;
            push_back_token(t2, token_wide);
        }
        t = next_token_past_comments();
        at = token_start_position();
    }
}

// -33005 for each C line that ends inside a quote without a backslash;
// *quote_error is set then. Returns 0.
static int check_quotes(diag_context& diag, unit* u, int* quote_error) {
    scan_state qs = {};
    for (line_buffer* l = u->first; l; l = l->next) {
        diag.line = l->line_no;
        // The split line keeps the blanks that replaced the statement.
        continuation_scan(l, &qs, 0);
        if (qs.in_quote && l->length > 0 && l->text[l->length - 1] != '\\') {
            diag_error(diag, msg(dm_missing_quote));
            qs.in_quote = 0;
            *quote_error = 1;
        }
    }
    return 0;
}

// Reads one unit. 0 with *is_statement set or clear, -1 at the end of the
// file, 1 on an error that stops the file. *quote_error is set when a C
// line of the unit ended inside a quote (-33005).
static int read_unit(first_pass_context& pass, source_file* src, unit* u, int* is_statement,
                     int* quote_error) {
    diag_context& diag = pass.diag;
    const scan_setup& scan = pass.scan;
    *u = unit{};
    *is_statement = 0;
    *quote_error = 0;
    line_buffer* line;
    if (read_line(diag, src, &line) < 0) return -1;
    unit_append(u, line);
    scan_state cs = {};
    continuation_scan(line, &cs);
    if (read_continuations(diag, src, u, &cs)) return 1;

    // Most units are C code without "$" or "exec": no statement starts in
    // them. When the outline also shows that the token scan would report
    // nothing, no token is made; a one-line unit does not end inside a
    // quote (it would have been continued), so it needs no quote check.
    unit_outline& outline = unit_shape;
    if (!pass.declare_section_open) {
        outline_unit(u, false, &outline);
        if (outline.plain && !outline.introducer) {
            pass.struct_statement = 0;
            if (u->first == u->last) {
                diag.line = u->last->line_no;
                return 0;
            }
            return check_quotes(diag, u, quote_error);
        }
    }

    recognition r = recognise(pass, u);
    if (r.is_statement) {
        *is_statement = 1;
        pass.dash_comment = 0;
        int blank = !(pass.declare_section_open || pass.struct_statement);
        skip_introducer(scan, u, r.skip_words);
        scanner_position after;
        if (find_statement_end(pass, src, u, blank, &after)) return 1;
        scan_state bs = {};
        blank_comments(u, &bs, !(pass.declare_section_open || pass.struct_statement));
        if (after.line) {
            scanner_seek(after);
            int t = next_token_past_comments();
            if (t == tok::DOUBLE_DASH)
                pass.dash_comment = 1;
            else if (t != 0 && split_at(diag, src, u, after))
                return 1;
        }
        return 0;
    }

    if (pass.declare_section_open) {
        scan_state bs = {};
        blank_comments(u, &bs, 0);
    }
    // Without "$" or "exec" the stretch holds no statement; the outline
    // (made after the comments were blanked) tells whether it is scanned.
    outline_unit(u, false, &outline);
    if ((outline.introducer || !outline.plain) && split_c_code(diag, src, u, r)) return 1;
    return check_quotes(diag, u, quote_error);
}

// Cuts every "--" comment outside square brackets off its line.
static void cut_dash_comments(first_pass_context& pass, unit* u) {
    raw_words = 1;
    space_tokens = 1;
    in_brackets = 0;
    scanner_start(u, pass.scan);
    for (;;) {
        int t = next_token_past_comments();
        if (t == 0) break;
        if (t != tok::DOUBLE_DASH || in_brackets) continue;
        scanner_position at = token_start_position();
        if (!at.line) break;
        if (at.column < at.line->length) at.line->length = static_cast<std::int16_t>(at.column);
        if (!at.line->next) break;
        scanner_position next = {at.line->next, 0, static_cast<int>(at.line->next->line_no)};
        scanner_seek(next);
    }
    raw_words = 0;
    space_tokens = 0;
    in_brackets = 0;
    pass.dash_comment = 0;
}

// Encodes prefix and text of a line; the byte count or -1.
static int encode_line(const line_buffer* line, int chars, char* out, int size) {
    char_code codes[line_prefix_chars + line_max_chars];
    if (chars > line_max_chars) chars = line_max_chars;
    std::memcpy(codes, line->prefix, sizeof line->prefix);
    std::memcpy(codes + line_prefix_chars, line->text,
                static_cast<std::size_t>(chars) * sizeof(char_code));
    return codes_to_bytes(codes, line_prefix_chars + chars, out, size);
}

int write_unit(first_pass_context& pass, unit* u, int type) {
    diag_context& diag = pass.diag;
    char data[record_data_max + 1];
    for (line_buffer* line = u->first; line; line = line->next) {
        int n = encode_line(line, line->length > 0 ? line->length : 0, data, sizeof data);
        if (n < 0) {
            diag.line = line->line_no;
            diag_error(diag, msg(dm_bad_character));
            return 1;
        }
        record_header h = {static_cast<std::uint16_t>(type),
                           static_cast<std::uint16_t>(line->next == nullptr), line->line_no, 0};
        if (write_record(pass.files.output_stream, h, data, n)) return 1;
    }
    return 0;
}

int write_comment_copy(first_pass_context& pass, unit* u) {
    diag_context& diag = pass.diag;
    std::FILE* output_stream = pass.files.output_stream;
    std::uint32_t line_no = u->first ? u->first->line_no : 0;
    record_header h = {record_comment, 0, line_no, 0};
    if (write_record(output_stream, h, "/* ", 3)) return 1;
    char data[record_data_max + 1];
    for (line_buffer* line = u->first; line; line = line->next) {
        // The whole line is copied, also past 509 characters: the copy is
        // what the ".ic" file shows of the directive.
        int n = encode_line(line, line->length > 0 ? line->length : 0, data, sizeof data);
        if (n < 0) {
            diag_error(diag, msg(dm_bad_character));
            return 1;
        }
        if (write_record(output_stream, h, data, n)) return 1;
    }
    h.last = 1;
    return write_record(output_stream, h, " */", 3);
}

int write_file_record(first_pass_context& pass, const char* path) {
    diag_context& diag = pass.diag;
    std::size_t len = std::strlen(path);
    if (len > record_file_name_max) {
        // The record holds at most record_file_name_max bytes of a name.
        if (pass.depth > 1)
            diag_error(diag, msg(dm_include_name_long));
        else
            diag_error_plain(diag, msg(dm_cannot_open), path);
        return 1;
    }
    unsigned char data[3 + record_file_name_max];
    data[0] = data[1] = data[2] = 0;
    std::memcpy(data + 3, path, len);
    record_header h = {record_file_name, 1, 0, 0};
    return write_record(pass.files.output_stream, h, data, 3 + len);
}

// Handles one statement unit of the file at path. 0 to go on, 1 to stop.
static int handle_statement(first_pass_context& pass, unit* u, const char* path) {
    diag_context& diag = pass.diag;
    scanner_start(u, pass.scan);
    int t = next_token();
    if (t == code_exec) next_token();
    t = next_token();
    if (t == code_include) {
        if (!pass.copy_active) return 0;
        int failed = handle_include(pass, u);
        diag.file = path;
        diag.line = u->first->line_no;
        if (failed) return 1;
        return write_file_record(pass, path);
    }
    if (is_directive_word(t)) {
        int before = pass.copy_active;
        int after = handle_directive(pass.names, diag, &pass.conds, t, pass.copy_active);
        if (after < 0) {
            cond_stack_clear(&pass.conds);
            return 1;
        }
        if ((before || after) && write_comment_copy(pass, u)) return 1;
        pass.copy_active = after;
        return 0;
    }
    if (pass.dash_comment) cut_dash_comments(pass, u);
    if (!pass.copy_active) return 0;
    replace_names(pass.names, diag, pass.scan, u, 1);
    return write_unit(pass, u, record_statement);
}

int process_file(first_pass_context& pass, const char* path) {
    diag_context& diag = pass.diag;
    if (pass.depth >= include_depth_max) {
        diag_error(diag, msg(dm_cannot_open), path);
        return 1;
    }
    // The input itself may be any readable file; an included one must be a
    // regular file.
    std::FILE* stream = pass.depth == 0 ? open_source_file(path) : open_include_file(path);
    if (!stream) {
        diag_error_plain(diag, msg(dm_cannot_open), path);
        return 1;
    }
    // Large reads: a source file is read once from start to end, into the
    // block where bytes are characters, else through the stream's buffer.
    char* block = codes_single_byte() ? static_cast<char*>(std::malloc(source_block)) : nullptr;
    std::setvbuf(stream, nullptr, block ? _IONBF : _IOFBF, block ? 0 : source_block);
    pass.depth++;
    diag.file = path;
    diag.line = 0;
    pass.copy_active = 1;
    source_file src = {stream, 0, block, 0, 0, false, nullptr};
    int result = write_file_record(pass, path);
    while (result == 0) {
        if (take_c_line(pass, &src)) continue;
        unit u;
        int is_statement = 0;
        int quote_error = 0;
        int r = read_unit(pass, &src, &u, &is_statement, &quote_error);
        if (r == -1) break;
        if (r == 0) {
            if (is_statement) {
                r = handle_statement(pass, &u, path);
            } else if (pass.copy_active) {
                if (!quote_error) replace_names(pass.names, diag, pass.scan, &u, 0);
                r = write_unit(pass, &u, record_c_line);
            }
        }
        line_give_chain(u.first);
        if (r != 0) result = 1;
    }
    line_give_chain(src.pushback);
    std::fclose(stream);
    std::free(block);
    pass.depth--;
    return result;
}

void first_pass(run_context& run) {
    diag_context& diag = run.diag;
    run_files& files = run.files;
    first_pass_context pass{run.settings, diag, files, run.defined_names,
                            scan_setup{run.settings.delim_ident, 0, &diag}};
    output_attach(files, diag, run.settings);
    files.output_stream = work_store_create(files.work_file_1);
    if (!files.output_stream) {
        diag_error_plain(diag, msg(dm_cannot_create), files.work_file_1);
        return;
    }
    output_gather(); // the records are written in large pieces
    process_file(pass, files.input_name);
    output_close();
    diag.file = files.input_name;
    if (pass.conds) diag_error(diag, msg(dm_missing_endif));
    cond_stack_clear(&pass.conds);
}
