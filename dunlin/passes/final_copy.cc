// The final copy (header, name constants, work file 2 with long lines
// split) and the ".ic" writer.
#include <cerrno>
#include <cstdio>

#include "dunlin/driver/diag.h"
#include "dunlin/driver/run_state.h"
#include "dunlin/passes/file_system.h"
#include "dunlin/passes/first_pass.h"
#include "dunlin/passes/names.h"
#include "dunlin/passes/output.h"
#include "dunlin/passes/passes.h"
#include "dunlin/passes/work_file.h"

static void write_header() {
    write_string("#include <sqlhdr.h>\n");
    if (!sqlca_included) write_string("#include <sqlca.h>\n");
    write_string("extern _SQCURSOR *_iqnprep();\n");
    write_string("\n#if !defined(__STDC__)\n#define const \n#endif\n\n");
    for (name_constant* e = name_constants(); e; e = e->next)
        write_format("static const char *_Cn%ld = %s;\n", e->number, e->literal);
}

// Writes bytes during the copy: a failure is reported and the copy goes on.
static void copy_out(const char* bytes, std::size_t n) {
    if (n == 0) return;
    errno = 0;
    if (std::fwrite(bytes, 1, n, output_stream) != n) diag_error(msg(-33056), errno);
}

// Copies input_stream to output_stream; a byte that would take the column
// past line_width is moved to a new line after a backslash line end (a
// splice the C compiler removes again). The line end is a plain newline:
// these streams do not translate it.
static void copy_split() {
    char block[1024];
    int column = 0;
    int width = line_width > 0 ? line_width : 1;
    int tab = tab_size > 0 ? tab_size : 1;
    std::size_t n;
    while ((n = std::fread(block, 1, sizeof block, input_stream)) > 0) {
        std::size_t start = 0;
        for (std::size_t i = 0; i < n; i++) {
            char c = block[i];
            int next;
            if (c == '\t')
                next = (column / tab + 1) * tab;
            else if (c == '\n' || c == '\r')
                next = 0;
            else
                next = column + 1;
            if (next > width && column > 0) {
                copy_out(block + start, i - start);
                copy_out("\\\n", 2);
                start = i;
                column = 0;
                next = c == '\t' ? tab : 1;
            }
            column = next;
        }
        copy_out(block + start, n - start);
    }
}

void final_copy() {
    input_stream = std::fopen(work_file_2, "r");
    if (!input_stream) {
        diag_error(msg(-33042), work_file_2);
        return;
    }
    // The output stream is set as soon as the file exists, so that an exit
    // or interrupt from here on finds the incomplete output and removes it.
    output_stream = create_output_file(output_name);
    if (!output_stream) {
        std::fclose(input_stream);
        input_stream = nullptr;
        diag_error(msg(-33041), output_name);
        return;
    }
    write_header();
    copy_split();
    if (current_line != 0) {
        write_char('\n');
        emit_line_marker();
    }
    if (std::fflush(output_stream) != 0) diag_error(msg(-33056), errno);
    std::fclose(input_stream);
    input_stream = nullptr;
    if (std::fclose(output_stream) != 0) diag_error(msg(-33056), errno);
    output_stream = nullptr;
}

void write_ic_file() {
    input_stream = std::fopen(work_file_1, "rb");
    if (!input_stream) {
        diag_error_plain(msg(-33042), work_file_1);
        return;
    }
    std::FILE* ic = create_output_file(ic_name);
    if (!ic) {
        std::fclose(input_stream);
        input_stream = nullptr;
        diag_error_plain(msg(-33041), ic_name);
        return;
    }
    output_stream = ic;
    unsigned char data[record_data_max + 1];
    record_header h;
    int r;
    while ((r = read_record(input_stream, &h, data)) == 0) {
        if (h.type == record_file_name) continue;
        std::size_t n = h.length > 3 ? h.length - 3 : 0;
        errno = 0;
        if ((n && std::fwrite(data + 3, 1, n, ic) != n) || std::fputc('\n', ic) == EOF) {
            diag_error_plain(msg(-33056), errno);
            break;
        }
    }
    if (r > 0) diag_error_plain(msg(-33042), work_file_1);
    std::fclose(input_stream);
    input_stream = nullptr;
    if (std::fclose(ic) != 0) diag_error_plain(msg(-33056), errno);
    output_stream = nullptr;
}
