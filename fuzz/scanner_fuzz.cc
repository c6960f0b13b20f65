// Fuzzes the scanner: the first byte picks the mode flags and the pass, the
// rest is split into lines (cut at the line size, as the first pass cuts
// them) whose bytes are character codes; a byte 0xFF takes the next two
// bytes as one wide code. Every token is checked against the limits, the
// scan must end within a bound set by the input's size, and a token scanned
// again from its start position must come back with the same code.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "dunlin/base/diag.h"
#include "dunlin/sql/scanner.h"
#include "dunlin/sql/token_pool.h"
#include "dunlin/base/line_buffer.h"
#include "support/locale.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The diagnostics of the fuzz run: its lines go nowhere.
    static diag_context diag;
    static bool started = [] {
        locale_start(locale_kind_client);
        diag.stream = std::fopen("/dev/null", "w");
        return keywords_build() == 0;
    }();
    if (!started || size == 0) return 0;
    std::uint8_t modes = data[0];

    std::vector<line_buffer> lines(1);
    std::memset(&lines.back(), 0, sizeof(line_buffer));
    for (std::size_t i = 1; i < size; ++i) {
        line_buffer* l = &lines.back();
        if (data[i] == '\n') {
            lines.emplace_back();
            std::memset(&lines.back(), 0, sizeof(line_buffer));
            lines.back().line_no = static_cast<std::uint16_t>(lines.size());
            continue;
        }
        char_code c = data[i];
        if (c == 0xFF && i + 2 < size) {
            c = static_cast<char_code>(data[i + 1]) << 8 | data[i + 2];
            i += 2;
        }
        if (l->length < line_max_chars) l->text[l->length++] = c;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        line_buffer& l = lines[i];
        l.continued = l.length > 0 && l.text[l.length - 1] == '\\';
        if ((modes & 0x80) && i % 3 == 2) l.length = -1;
        l.next = i + 1 < lines.size() ? &lines[i + 1] : nullptr;
        l.prev = i > 0 ? &lines[i - 1] : nullptr;
    }
    unit u{&lines.front(), &lines.back(), nullptr, 0};

    raw_words = modes & 1;
    space_tokens = (modes >> 1) & 1;
    comment_tokens = (modes >> 2) & 1;
    in_trigger = (modes >> 3) & 1;
    dash_comment_seen = (modes >> 4) & 1;
    diag.error_count = diag.warning_count = 0;
    scan_setup setup;
    setup.diag = &diag;
    setup.delim_ident = (modes >> 5) & 1;
    setup.pool_texts = (modes & 0x40) ? 1 : 0;

    scanner_start(&u, setup);
    // Every token consumes at least one character, and each line adds one
    // newline; the end comes back at most once more.
    std::size_t bound = size + lines.size() + 2;
    std::size_t count = 0;
    for (;;) {
        int code = next_token();
        if (++count > bound) std::abort();
        if (token_wide_length > static_cast<std::size_t>(token_wide_max)) std::abort();
        if (std::strlen(token_text) >= static_cast<std::size_t>(token_text_size)) std::abort();
        if (code == tok::END_OF_INPUT) break;
        if (code == tok::LEFT_BRACKET && (count & 1)) {
            char buf[136] = "";
            collect_balanced(tok::LEFT_BRACKET, tok::RIGHT_BRACKET, buf, sizeof buf);
            if (std::strlen(buf) >= sizeof buf) std::abort();
            raw_words = modes & 1;
            space_tokens = (modes >> 1) & 1;
            continue;
        }
        if (code == tok::IDENTIFIER) {
            keyword_lookup(token_wide, token_wide_length);
            reserved_word_check(token_text);
        }
        if (code != tok::HASH_LINE && code != tok::WHITE_SPACE && (count % 7) == 0) {
            scanner_position after = scanner_tell();
            scanner_seek(token_start_position());
            int again = scan_token();
            if (again != code) std::abort();
            scanner_seek(after);
        }
    }
    raw_words = space_tokens = comment_tokens = in_trigger = dash_comment_seen = 0;
    in_brackets = 0;
    token_pool_reset();
    return 0;
}
