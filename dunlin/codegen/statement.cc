// The statement frame: block, indentation, sqlcmdtxt and the epilogue.
// State lives for one run; after each statement the block and the text
// array are closed and the indentation is where it was before.
#include "dunlin/codegen/statement.h"

#include <cstring>
#include <string>

#include "dunlin/codegen/binding.h"
#include "dunlin/codegen/cmisc.h"
#include "dunlin/host/ref_checks.h"
#include "dunlin/sql/quoted.h"
#include "dunlin/codegen/whenever.h"
#include "dunlin/base/output.h"

namespace {

// A literal of sqlcmdtxt holds at most this many characters before the next
// token starts a new one (a longer single token gets a literal of its own).
constexpr int chunk_limit = 512;

bool block_open = false;
bool text_open = false;
int chunk_length = 0; // characters in the current literal of sqlcmdtxt

void newline_and_marker(int line) {
    write_char('\n');
    emit_line_marker_at(line);
}

// One token after its separating space, starting a new literal when the
// current one would pass the limit.
void text_token(const char* token, std::size_t length, int line) {
    int n = static_cast<int>(length) + 1;
    if (chunk_length + n > chunk_limit) {
        write_text("\",", 2);
        newline_and_marker(line);
        write_indentation();
        write_char('"');
        chunk_length = n;
    } else {
        chunk_length += n;
    }
    write_char(' ');
    write_text(token, length);
}

void write_test(const char* test, const whenever_entry& entry) {
    emit_line_marker();
    write_indentation();
    emit("%s", test);
    emit_line_marker();
    indent_add(2);
    switch (entry.action) {
    case act_stop:
        write_indentation();
        emit(T_BLOCK_OPEN);
        write_indentation();
        emit(T_STOP_CALL);
        write_indentation();
        emit(T_STOP_EXIT);
        emit_line_marker();
        write_indentation();
        emit(T_BLOCK_CLOSE);
        break;
    case act_goto:
        write_indentation();
        emit(T_GOTO, entry.target);
        break;
    case act_call:
        write_indentation();
        emit(T_CALL, entry.target);
        break;
    default:
        break;
    }
    indent_add(-2);
}

void close_block() {
    emit_line_marker();
    write_indentation();
    emit(T_BLOCK_CLOSE);
    block_open = false;
    indent_add(-2);
}

} // namespace

void open_statement_block() {
    open_statement_block_at(marker_line());
}

void open_statement_block_at(int line) {
    if (block_open) return;
    indent_add(2);
    write_indentation();
    emit(T_BLOCK_OPEN);
    block_open = true;
    emit_line_marker_at(line);
}

void add_text_at(const char* text, std::size_t length, int line) {
    if (!text_open) {
        text_open = true;
        open_statement_block_at(line);
        write_indentation();
        emit(T_TEXT_ARRAY);
        newline_and_marker(line);
        indent_add(2);
        write_indentation();
        emit(T_TEXT_OPEN);
        newline_and_marker(line);
        write_indentation();
        write_char('"');
        chunk_length = 0;
    }
    text_token(text, length, line);
}

void add_placeholders_at(int items, int line) {
    for (int i = 1; i < items; ++i)
        add_text_at("?, ", 3, line);
    add_text_at("?", 1, line);
}

void add_statement_text(const char* token) {
    if (!token) return;
    if (token[0] == '\'' || token[0] == '"') {
        std::string converted = convert_quoted_token(output_diag(), token, marker_line());
        add_text_at(converted.data(), converted.size(), marker_line());
    } else {
        add_text_at(token, std::strlen(token), marker_line());
    }
}

int add_placeholders(sym_entry* ref) {
    int items = count_entry_items(ref);
    if (items <= 0) return 0;
    add_placeholders_at(items, marker_line());
    return items;
}

void close_statement_text() {
    if (!text_open) return;
    write_text("\",\n", 3);
    write_indentation();
    emit(T_TEXT_END);
    write_indentation();
    emit(T_TEXT_CLOSE);
    emit_line_marker();
    indent_add(-2);
    text_open = false;
}

void begin_statement() {
    begin_statement_at(marker_line());
}

void begin_statement_at(int line) {
    close_statement_text();
    open_statement_block_at(line);
}

void finish_statement() {
    // Tests in a fixed order, whatever the order of the WHENEVER statements.
    static const struct {
        int condition;
        const char* test;
    } tests[] = {{when_sqlerror, T_TEST_SQLERROR},
                 {when_sqlwarning, T_TEST_SQLWARNING},
                 {when_not_found, T_TEST_NOT_FOUND}};
    close_statement_text();
    if (!block_open) return;
    for (const auto& t : tests) {
        const whenever_entry& entry = whenever_get(t.condition);
        if (entry.action != act_continue) write_test(t.test, entry);
    }
    close_block();
}

void finish_statement_without_tests() {
    close_statement_text();
    if (block_open) close_block();
}

void statement_reset() {
    indent_add(-statement_indent());
    block_open = false;
    text_open = false;
    chunk_length = 0;
    whenever_reset();
}
