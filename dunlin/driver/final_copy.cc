// The final copy (header, name constants, work file 2 with long lines
// split) and the ".ic" writer.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "dunlin/base/byte_scan.h"
#include "dunlin/base/diag.h"
#include "dunlin/base/work_store.h"
#include "dunlin/driver/result_files.h"
#include "dunlin/source/first_pass.h"
#include "dunlin/sql/names.h"
#include "dunlin/base/output.h"
#include "dunlin/driver/passes.h"
#include "dunlin/source/work_file.h"
#include "support/langsup.h"
#include "support/locale.h"

static void write_header(const run_context& run) {
    write_string("#include <sqlhdr.h>\n");
    if (!run.files.sqlca_included) write_string("#include <sqlca.h>\n");
    write_string("extern _SQCURSOR *_iqnprep();\n");
    write_string("\n#if !defined(__STDC__)\n#define const \n#endif\n\n");
    for (const name_constant* e = run.names.newest; e; e = e->next)
        write_format("static const char *_Cn%ld = %s;\n", e->number, e->literal);
}

// Writes bytes during the copy: a failure is reported once and ends the run.
static void copy_out(diag_context& diag, std::FILE* output_stream, const char* bytes,
                     std::size_t n) {
    if (n == 0) return;
    errno = 0;
    if (std::fwrite(bytes, 1, n, output_stream) != n)
        diag_fatal(diag, 1, msg(dm_write_failed), errno);
}

// Bytes of the character at p with avail bytes left: 1 for ASCII, in a
// single-byte code set and for a byte that starts no whole character; 0 when
// the character may go on past avail (more input is needed to tell).
static std::size_t char_bytes(ls_locale* loc, const char* p, std::size_t avail, bool at_end) {
    if (!loc || loc->single_byte || (static_cast<unsigned char>(*p) & 0x80) == 0) return 1;
    int max = ls_max_bytes(loc);
    int limit = avail < static_cast<std::size_t>(max) ? static_cast<int>(avail) : max;
    int n = ls_char_len(loc, p, limit);
    if (n < 0 && !at_end && limit < max && ls_error(loc) == ls_err_short_char) {
        ls_error_reset(loc);
        return 0;
    }
    return n < 1 ? 1 : static_cast<std::size_t>(n);
}

// Copies the files' input_stream to their output_stream; a character that would take the
// column past the settings' line_width is moved to a new line after a
// backslash line end (a splice the C compiler removes again). Columns count bytes, but a line is
// only ever split between characters of the client locale: a split inside a
// multibyte character would leave a lead byte before the backslash, which
// reads as one character with it. The line end is a plain newline: these
// streams do not translate it.
static void copy_split(diag_context& diag, const run_files& files, const run_settings& settings) {
    std::FILE* input_stream = files.input_stream;
    std::FILE* output_stream = files.output_stream;
    enum { block_size = 64 * 1024 };
    static char block[block_size + 8];
    ls_locale* loc = client_locale();
    bool single = !loc || loc->single_byte;
    int column = 0;
    int width = settings.line_width > 0 ? settings.line_width : 1;
    int tab = settings.tab_size > 0 ? settings.tab_size : 1;
    std::size_t carry = 0; // bytes of a character cut by the block's end
    for (;;) {
        std::size_t got = std::fread(block + carry, 1, block_size, input_stream);
        std::size_t n = carry + got;
        if (n == 0) break;
        bool at_end = got == 0;
        std::size_t start = 0, i = 0;
        carry = 0;
        while (i < n) {
            if (single) {
                // Bytes up to a newline, a tab or a carriage return that fit
                // the width move the column by their count; a newline then
                // takes it back to 0, the others are stepped below.
                const unsigned char* from = reinterpret_cast<const unsigned char*>(block + i);
                int left = static_cast<int>(n - i);
                std::size_t len =
                    static_cast<std::size_t>(find_byte_of<'\n', '\t', '\r'>(from, 0, left));
                if (static_cast<long>(width) - column >= static_cast<long>(len)) {
                    column += static_cast<int>(len);
                    i += len;
                    if (i == n) continue;
                    if (block[i] == '\n') {
                        column = 0;
                        i++;
                        continue;
                    }
                }
            }
            char b = block[i];
            // The common byte: one character that takes one column.
            if (b != '\t' && b != '\n' && b != '\r' && column < width &&
                (single || (static_cast<unsigned char>(b) & 0x80) == 0)) {
                column++;
                i++;
                continue;
            }
            std::size_t len = char_bytes(loc, block + i, n - i, at_end);
            if (len == 0) {
                carry = n - i;
                break;
            }
            char c = block[i];
            int next;
            if (c == '\t')
                next = (column / tab + 1) * tab;
            else if (c == '\n' || c == '\r')
                next = 0;
            else
                next = column + static_cast<int>(len);
            if (next > width && column > 0) {
                copy_out(diag, output_stream, block + start, i - start);
                copy_out(diag, output_stream, "\\\n", 2);
                start = i;
                column = 0;
                next = c == '\t' ? tab : static_cast<int>(len);
            }
            column = next;
            i += len;
        }
        copy_out(diag, output_stream, block + start, i - start);
        for (std::size_t k = 0; k < carry; k++)
            block[k] = block[i + k];
        if (at_end) break;
    }
}

void final_copy(run_context& run) {
    diag_context& diag = run.diag;
    const run_settings& settings = run.settings;
    run_files& files = run.files;
    output_attach(files, diag, settings);
    files.input_stream = work_store_open(files.work_file_2);
    if (!files.input_stream) {
        diag_error(diag, msg(dm_cannot_open), files.work_file_2);
        return;
    }
    // The output is written under a temporary name, which an exit or a
    // signal from here on removes; only a complete output takes its name.
    files.output_stream = result_open(files.output_name, files.output_temp, files.input_name);
    if (!files.output_stream) {
        std::fclose(files.input_stream);
        files.input_stream = nullptr;
        diag_error(diag, msg(dm_cannot_create), files.output_name);
        return;
    }
    write_header(run);
    copy_split(diag, files, settings);
    if (diag.line != 0) {
        write_char('\n');
        emit_line_marker();
    }
    std::fclose(files.input_stream);
    files.input_stream = nullptr;
    output_close();
    if (diag.error_count == 0)
        result_commit(diag, files.output_temp, files.output_name, files.input_name);
    else
        result_discard(files.output_temp);
}

void write_ic_file(run_context& run) {
    diag_context& diag = run.diag;
    run_files& files = run.files;
    output_attach(files, diag, run.settings);
    files.input_stream = work_store_open(files.work_file_1);
    if (!files.input_stream) {
        diag_error_plain(diag, msg(dm_cannot_open), files.work_file_1);
        return;
    }
    std::FILE* ic = result_open(files.ic_name, files.ic_temp, files.input_name);
    if (!ic) {
        std::fclose(files.input_stream);
        files.input_stream = nullptr;
        diag_error_plain(diag, msg(dm_cannot_create), files.ic_name);
        return;
    }
    files.output_stream = ic;
    unsigned char data[record_data_max + 1];
    record_header h;
    int r;
    while ((r = read_record(files.input_stream, &h, data)) == 0) {
        if (h.type == record_file_name) continue;
        std::size_t n = h.length > 3 ? h.length - 3 : 0;
        errno = 0;
        if ((n && std::fwrite(data + 3, 1, n, ic) != n) || std::fputc('\n', ic) == EOF)
            diag_fatal(diag, 1, msg(dm_write_failed), errno);
    }
    if (r > 0) diag_error_plain(diag, msg(dm_cannot_open), files.work_file_1);
    std::fclose(files.input_stream);
    files.input_stream = nullptr;
    output_close();
    if (diag.error_count == 0)
        result_commit(diag, files.ic_temp, files.ic_name, files.input_name);
    else
        result_discard(files.ic_temp);
}
