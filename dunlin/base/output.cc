// Output primitives and line markers.
#include "dunlin/base/output.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "dunlin/base/diag.h"
#include "dunlin/base/run_files.h"
#include "dunlin/base/text_codes.h"
#include "support/langsup.h"
#include "support/locale.h"

int stop_pass = 0;
static int indent = 0; // spaces before each generated line
static int marker_notice_given = 0;
// What the writing pass attached; a default run until one is.
static diag_context unattached;
static run_files unattached_files;
static diag_context* out_diag = &unattached;
static run_files* out_files = &unattached_files;
static int out_line_mode = 0;

void output_attach(run_files& files, diag_context& diag, const run_settings& settings) {
    out_files = &files;
    out_diag = &diag;
    out_line_mode = settings.line_mode;
}

int marker_line() {
    return out_diag->line;
}

diag_context& output_diag() {
    return *out_diag;
}

void output_reset() {
    marker_notice_given = 0;
    stop_pass = 0;
}

void output_close() {
    std::FILE* stream = out_files->output_stream;
    if (!stream) return;
    out_files->output_stream = nullptr;
    errno = 0;
    bool failed = std::fflush(stream) != 0;
    int error = errno;
    if (std::fclose(stream) != 0 && !failed) {
        failed = true;
        error = errno;
    }
    if (failed) diag_fatal(*out_diag, 1, msg(dm_write_failed), error);
}

void write_text(const char* bytes, std::size_t length) {
    if (length == 0) return;
    errno = 0;
    // The output stream is this thread's alone: written without its lock
    // where the C library offers that, as most writes are a few bytes.
#if defined(__GLIBC__)
    std::FILE* output_stream = out_files->output_stream;
    std::size_t written = output_stream ? fwrite_unlocked(bytes, 1, length, output_stream) : 0;
#else
    std::FILE* output_stream = out_files->output_stream;
    std::size_t written = output_stream ? std::fwrite(bytes, 1, length, output_stream) : 0;
#endif
    if (written != length) diag_fatal(*out_diag, 1, msg(dm_write_failed), errno);
}

int statement_indent() {
    return indent;
}

void indent_add(int delta) {
    indent += delta;
}

void write_indentation() {
    static const char spaces[] = "                                                                ";
    int n = indent;
    while (n > 0) {
        int k = n < 64 ? n : 64;
        write_text(spaces, static_cast<std::size_t>(k));
        n -= k;
    }
}

void write_string(const char* text) {
    write_text(text, std::strlen(text));
}

void write_format(const char* format, ...) {
    char buffer[4096];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) return;
    write_text(buffer, static_cast<std::size_t>(n) < sizeof buffer ? n : sizeof buffer - 1);
}

void write_char(char byte) {
    std::FILE* output_stream = out_files->output_stream;
    if (!output_stream) return;
    errno = 0;
    if (putc_unlocked(byte, output_stream) == EOF)
        diag_fatal(*out_diag, 1, msg(dm_write_failed), errno);
}

int write_codes(const char_code* codes, std::size_t count) {
    std::FILE* output_stream = out_files->output_stream;
    if (!output_stream) return 1;
    // The codes go out as bytes a piece at a time; where the locale cannot
    // write a code, what comes before it is written and the code is
    // reported below, as when each code was written alone.
    char bytes[2048];
    std::size_t i = 0;
    while (i < count) {
        std::size_t done = 0;
        std::size_t n = codes_encode(codes + i, count - i, bytes, sizeof bytes, &done);
        if (n > 0) write_text(bytes, n);
        i += done;
        if (done > 0 || i >= count) continue;
        errno = 0;
        if (codes_putc(codes[i], output_stream) != 0) {
            // A write that failed ends the run, as every other one does.
            if (std::ferror(output_stream)) diag_fatal(*out_diag, 1, msg(dm_write_failed), errno);
            // A character the locale cannot write would leave the output
            // short; the run must fail rather than count it a success.
            diag_error(*out_diag, msg(dm_bad_character));
            stop_pass = 1;
            return 1;
        }
        ++i;
    }
    return 0;
}

void emit_line_marker() {
    emit_line_marker_at(out_diag->line);
}

void emit_line_marker_at(int line) {
    if (out_line_mode == 1) return;
    if (line > 32767) {
        if (!marker_notice_given) {
            marker_notice_given = 1;
            diag_notice(msg(dm_line_markers_stop));
        }
        return;
    }
    char buffer[64 + 4096];
    int n = std::snprintf(buffer, sizeof buffer, "#line %d \"%s\"\n", line,
                          out_diag->file ? out_diag->file : "");
    if (n < 0) return;
    std::size_t len = static_cast<std::size_t>(n) < sizeof buffer ? n : sizeof buffer - 1;
    // Backslashes become "/"; a byte 0x5C inside a multibyte character of
    // the file name is no backslash and stays.
    ls_locale* loc = client_locale();
    bool multibyte = loc != nullptr && !loc->single_byte;
    for (std::size_t i = 0; i < len;) {
        if (buffer[i] == '\\') buffer[i] = '/';
        int n = 1;
        if (multibyte && (static_cast<unsigned char>(buffer[i]) & 0x80) != 0) {
            n = ls_char_len(loc, buffer + i, static_cast<int>(len - i));
            if (n < 1) {
                ls_error_reset(loc);
                n = 1;
            }
        }
        i += static_cast<std::size_t>(n);
    }
    write_text(buffer, len);
}
