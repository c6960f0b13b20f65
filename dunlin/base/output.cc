// Output primitives and line markers.
#include "dunlin/base/output.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "dunlin/base/diag.h"
#include "dunlin/base/run_files.h"
#include "dunlin/base/text_codes.h"
#include "support/langsup.h"
#include "support/locale.h"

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

namespace {

// Bytes gathered for one stream (see output_gather): written to it in one
// call when the buffer is full, and at output_close.
struct gathered_output {
    std::FILE* stream = nullptr;
    std::size_t length = 0;
    char bytes[32 * 1024];
};
gathered_output gathered;

// Writes length bytes to stream; a short write ends the run.
void put_text(std::FILE* stream, const char* bytes, std::size_t length) {
    errno = 0;
    // The output stream is this thread's alone: written without its lock
    // where the C library offers that, as most writes are a few bytes.
#if defined(__GLIBC__)
    std::size_t written = stream ? fwrite_unlocked(bytes, 1, length, stream) : 0;
#else
    std::size_t written = stream ? std::fwrite(bytes, 1, length, stream) : 0;
#endif
    if (written != length) diag_fatal(*out_diag, 1, msg(dm_write_failed), errno);
}

// Writes what was gathered to its stream.
void flush_gathered() {
    std::size_t n = gathered.length;
    if (n == 0) return;
    gathered.length = 0;
    put_text(gathered.stream, gathered.bytes, n);
}

} // namespace

void output_gather() {
    flush_gathered();
    gathered.stream = out_files->output_stream;
}

void output_close() {
    std::FILE* stream = out_files->output_stream;
    if (!stream) return;
    if (gathered.stream == stream) {
        flush_gathered();
        gathered.stream = nullptr;
    }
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
    write_text_to(out_files->output_stream, bytes, length);
}

void write_text_to(std::FILE* stream, const char* bytes, std::size_t length) {
    if (length == 0) return;
    if (gathered.stream != nullptr) {
        if (gathered.stream == stream) {
            if (length <= sizeof gathered.bytes - gathered.length) {
                std::memcpy(gathered.bytes + gathered.length, bytes, length);
                gathered.length += length;
                return;
            }
            flush_gathered();
            if (length < sizeof gathered.bytes) {
                std::memcpy(gathered.bytes, bytes, length);
                gathered.length = length;
                return;
            }
        } else {
            // The stream changed without output_close: what was gathered
            // goes first, and no more is gathered.
            flush_gathered();
            gathered.stream = nullptr;
        }
    }
    put_text(stream, bytes, length);
}

int statement_indent() {
    return out_files->indent;
}

void indent_add(int delta) {
    out_files->indent += delta;
}

void write_indentation() {
    static const char spaces[] = "                                                                ";
    int n = out_files->indent;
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
    if (gathered.stream == output_stream) {
        write_text(&byte, 1);
        return;
    }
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
        if (gathered.stream == output_stream) flush_gathered();
        errno = 0;
        if (codes_putc(codes[i], output_stream) != 0) {
            // A write that failed ends the run, as every other one does.
            if (std::ferror(output_stream)) diag_fatal(*out_diag, 1, msg(dm_write_failed), errno);
            // A character the locale cannot write would leave the output
            // short; the run must fail rather than count it a success.
            diag_error(*out_diag, msg(dm_bad_character));
            out_files->stop_pass = 1;
            return 1;
        }
        ++i;
    }
    return 0;
}

void emit_line_marker() {
    emit_line_marker_at(out_diag->line);
}

namespace {

// Backslashes in the first len bytes of buffer become "/"; a byte 0x5C
// inside a multibyte character of the file name is no backslash and stays.
void slash_separators(char* buffer, std::size_t len) {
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
}

// The end of a marker for one file, from the name on ("name\"\n", with its
// separators turned), made once while the file stays the same: a marker is
// written for every statement.
struct marker_tail {
    std::string file; // the name it was made for
    std::string text; // the tail
    ls_locale* locale = nullptr;
    bool made = false;
};

} // namespace

void emit_line_marker_at(int line) {
    if (out_line_mode == 1) return;
    if (line > 32767) {
        if (!out_files->marker_notice_given) {
            out_files->marker_notice_given = 1;
            diag_notice(msg(dm_line_markers_stop));
        }
        return;
    }
    char buffer[64 + 4096];
    const char* file = out_diag->file ? out_diag->file : "";
    std::size_t file_length = std::strlen(file);
    if (file_length < 4000) {
        // The marker is far from the buffer's end, and its head is ASCII
        // without a backslash: the tail turned alone is what turning the
        // whole marker gives.
        static marker_tail tail;
        ls_locale* loc = client_locale();
        if (!tail.made || tail.locale != loc || tail.file.size() != file_length ||
            std::memcmp(tail.file.data(), file, file_length) != 0) {
            tail.file.assign(file, file_length);
            tail.text = tail.file + "\"\n";
            slash_separators(&tail.text[0], tail.text.size());
            tail.locale = loc;
            tail.made = true;
        }
        std::size_t n = 0;
        for (char c : {'#', 'l', 'i', 'n', 'e', ' '})
            buffer[n++] = c;
        if (line < 0) buffer[n++] = '-';
        char digits[12];
        int count = 0;
        unsigned value = line < 0 ? 0u - static_cast<unsigned>(line) : static_cast<unsigned>(line);
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (count > 0)
            buffer[n++] = digits[--count];
        buffer[n++] = ' ';
        buffer[n++] = '"';
        std::memcpy(buffer + n, tail.text.data(), tail.text.size());
        write_text(buffer, n + tail.text.size());
        return;
    }
    int n = std::snprintf(buffer, sizeof buffer, "#line %d \"%s\"\n", line, file);
    if (n < 0) return;
    std::size_t len = static_cast<std::size_t>(n) < sizeof buffer ? n : sizeof buffer - 1;
    slash_separators(buffer, len);
    write_text(buffer, len);
}
