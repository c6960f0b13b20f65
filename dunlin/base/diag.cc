// Diagnostics of dunlin; see diag.h.
#include "dunlin/base/diag.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/msg.h"

msg_record main_messages[main_messages_rows + 1] = {
#define MAIN_MESSAGE(name, number) {number, nullptr},
#define SECOND_MESSAGE(name, number)
#define CATALOG_MESSAGE(name, number)
#include "dunlin/base/message_table.def"
#undef MAIN_MESSAGE
#undef SECOND_MESSAGE
#undef CATALOG_MESSAGE
    {0, nullptr}};

msg_record second_messages[second_messages_rows + 1] = {
#define MAIN_MESSAGE(name, number)
#define SECOND_MESSAGE(name, number) {number, nullptr},
#define CATALOG_MESSAGE(name, number)
#include "dunlin/base/message_table.def"
#undef MAIN_MESSAGE
#undef SECOND_MESSAGE
#undef CATALOG_MESSAGE
    {0, nullptr}};

// The table file must give exactly the rows declared: each row adds one.
#define MAIN_MESSAGE(name, number) +1
#define SECOND_MESSAGE(name, number)
#define CATALOG_MESSAGE(name, number)
constexpr int main_rows_in_file = 0
#include "dunlin/base/message_table.def"
    ;
#undef MAIN_MESSAGE
#undef SECOND_MESSAGE
#undef CATALOG_MESSAGE
#define MAIN_MESSAGE(name, number)
#define SECOND_MESSAGE(name, number) +1
#define CATALOG_MESSAGE(name, number)
constexpr int second_rows_in_file = 0
#include "dunlin/base/message_table.def"
    ;
#undef MAIN_MESSAGE
#undef SECOND_MESSAGE
#undef CATALOG_MESSAGE
static_assert(main_rows_in_file == main_messages_rows, "main_messages rows");
static_assert(second_rows_in_file == second_messages_rows, "second_messages rows");

const char* const program_name = "dunlin";

namespace {

constexpr std::size_t message_buffer_size = 2048;
// A line holds the filled message text plus the position and the number.
constexpr std::size_t line_buffer_size = message_buffer_size + 2 * 1024;

char message_buffer[message_buffer_size];

// Fetches the catalog text of number into buffer; whatever the fetch leaves
// there (a fallback text included) is used.
void diag_fetch_text(int number, char* buffer, std::size_t size) {
    if (size == 0) return;
    buffer[0] = '\0';
    // msg_fetch takes the size as a 16-bit count.
    int fetch_size = size > 32767 ? 32767 : static_cast<int>(size);
    msg_fetch(number, buffer, fetch_size);
}

const msg_record* find_record(int number) {
    for (const msg_record* r = main_messages; r->number != 0; ++r)
        if (r->number == number) return r;
    for (const msg_record* r = second_messages; r->number != 0; ++r)
        if (r->number == number) return r;
    return nullptr;
}

// The text of a record: its preloaded text, or fetched by number when the
// preload has not filled it (records of numbers outside the tables).
const char* record_text(const msg_record& rec, char* buffer, std::size_t size) {
    if (rec.text != nullptr) return rec.text;
    diag_fetch_text(rec.number, buffer, size);
    return buffer;
}

// Drops the newlines at the end of a text, so that each diagnostic is
// exactly one line whichever way the catalog text ends.
void strip_newlines(char* text) {
    std::size_t n = std::strlen(text);
    while (n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r'))
        text[--n] = '\0';
}

// Writes text as one line: strips its own final newlines, adds one.
void write_line(std::FILE* stream, char* text) {
    strip_newlines(text);
    std::fputs(text, stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

std::FILE* diagnostics(const diag_context& diag) {
    return diag.stream != nullptr ? diag.stream : stderr;
}

void format_text(const msg_record& rec, msg_arg a1, msg_arg a2) {
    static char text_buffer[message_buffer_size];
    const char* text = record_text(rec, text_buffer, sizeof text_buffer);
    msg_format(message_buffer, sizeof message_buffer, text, a1, a2);
    strip_newlines(message_buffer);
}

// Writes the line of message format_number filled with the position form:
// off: (program, file, line, number, text); on: (file, line, number, program, text).
void write_positioned(const diag_context& diag, message_id format_number, int number, int at_line) {
    static char format_buffer[message_buffer_size];
    char line[line_buffer_size];
    const char* format = record_text(msg(format_number), format_buffer, sizeof format_buffer);
    const char* file = diag.file != nullptr ? diag.file : "";
    if (diag.ms_error_format) {
        const msg_arg args[5] = {file, at_line, number, program_name, message_buffer};
        msg_format_list(line, sizeof line, format, args, 5);
    } else {
        const msg_arg args[5] = {program_name, file, at_line, number, message_buffer};
        msg_format_list(line, sizeof line, format, args, 5);
    }
    write_line(diagnostics(diag), line);
}

} // namespace

msg_record msg(message_id id) {
    const msg_record* r = find_record(id);
    if (r != nullptr) return *r;
    return msg_record{id, nullptr};
}

void diag_error(diag_context& diag, const msg_record& rec, msg_arg a1, msg_arg a2) {
    diag_error_at(diag, diag.line, rec, a1, a2);
}

void diag_error_at(diag_context& diag, int line, const msg_record& rec, msg_arg a1, msg_arg a2) {
    format_text(rec, a1, a2);
    write_positioned(diag, diag.ms_error_format ? dm_ms_error_line : dm_error_line, rec.number,
                     line);
    ++diag.error_count;
}

void diag_warning(diag_context& diag, const msg_record& rec, msg_arg a1, msg_arg a2) {
    if (diag.no_warnings) return;
    format_text(rec, a1, a2);
    write_positioned(diag, diag.ms_error_format ? dm_ms_warning_line : dm_warning_line, rec.number,
                     diag.line);
    ++diag.warning_count;
}

void diag_error_plain(diag_context& diag, const msg_record& rec, msg_arg a1, msg_arg a2) {
    static char format_buffer[message_buffer_size];
    char line[line_buffer_size];
    format_text(rec, a1, a2);
    const char* format = record_text(msg(dm_plain_error_line), format_buffer, sizeof format_buffer);
    const msg_arg args[3] = {program_name, rec.number, message_buffer};
    msg_format_list(line, sizeof line, format, args, 3);
    write_line(diagnostics(diag), line);
    ++diag.error_count;
}

void diag_fatal(diag_context& diag, int status, const msg_record& rec, msg_arg a1, msg_arg a2) {
    diag_error_plain(diag, rec, a1, a2);
    if (diag.fatal_end != nullptr) diag.fatal_end(diag, status);
    std::exit(status);
}

void diag_error_number(diag_context& diag, int number) {
    static char fetched[message_buffer_size];
    // The catalogs are addressed by 16-bit numbers here, as the run-time
    // error numbers are.
    int number16 = static_cast<short>(number);
    fetched[0] = '\0';
    diag_fetch_text(number16, fetched, sizeof fetched);
    // The fetched text is used as the format with no arguments: a conversion
    // in it prints "(null)" or 0, never reads an argument that was not given.
    diag_error(diag, msg_record{number16, fetched}, nullptr, nullptr);
}

void diag_notice(const msg_record& rec) {
    static char text_buffer[message_buffer_size];
    const char* text = record_text(rec, text_buffer, sizeof text_buffer);
    std::fputs(text, stderr);
    std::size_t n = std::strlen(text);
    if (n == 0 || text[n - 1] != '\n') std::fputc('\n', stderr);
    std::fflush(stderr);
}

void diag_summary(diag_context& diag) {
    static char format_buffer[message_buffer_size];
    char line[message_buffer_size];
    if (diag.warning_count > 0) {
        msg_format(line, sizeof line,
                   record_text(msg(dm_warning_summary), format_buffer, sizeof format_buffer),
                   diag.warning_count);
        write_line(diagnostics(diag), line);
    }
    if (diag.error_count > 0) {
        msg_format(line, sizeof line,
                   record_text(msg(dm_error_summary), format_buffer, sizeof format_buffer),
                   diag.error_count);
        write_line(diagnostics(diag), line);
    }
}

void* checked_alloc(diag_context& diag, std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) diag_error(diag, msg(dm_out_of_memory), nullptr, nullptr);
    return p;
}
