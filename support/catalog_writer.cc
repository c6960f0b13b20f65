// Catalog writer: message source lines to ".iem" bytes in the format of
// iem_format.h.
#include "support/catalog_writer.h"

#include <algorithm>
#include <cstdint>

#include "support/iem_format.h"

namespace {
// Returns 0 to 15 for a hexadecimal digit in either case, and -1 for anything else, which is what
// ends the digit loop of the \x escape.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

// Lays out header, index and then texts in one string. Works on its own copy of the messages, so
// sorting leaves the caller's order alone. Every failure returns before *out is touched; *error is
// written only on failure and is not cleared on success.
bool catalog_build(std::vector<catalog_message> messages, std::string* out, std::string* error) {
    std::stable_sort(
        messages.begin(), messages.end(),
        [](const catalog_message& a, const catalog_message& b) { return a.number < b.number; });
    if (messages.size() > static_cast<std::size_t>(iem_max_entries)) {
        *error = "more than 32767 messages in one catalog";
        return false;
    }
    // One message that needs the long form switches the whole index to long entries, so this must
    // be settled before any offset is computed.
    bool long_entries = false;
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const catalog_message& m = messages[i];
        // Sorting has put equal numbers side by side, so comparing neighbours finds every
        // duplicate.
        if (i > 0 && messages[i - 1].number == m.number) {
            *error = "message " + std::to_string(m.number) + " is defined twice";
            return false;
        }
        if (m.text.size() > static_cast<std::size_t>(iem_max_text)) {
            *error = "message " + std::to_string(m.number) + " is longer than 32767 bytes";
            return false;
        }
        if (iem_needs_long(m.number)) long_entries = true;
    }
    const std::size_t entry_size = long_entries ? iem_long_entry_size : iem_short_entry_size;
    const std::size_t index_end = iem_header_size + entry_size * messages.size();
    // Offsets count from the start of the output, so the first text begins right after the index.
    std::uint32_t offset = static_cast<std::uint32_t>(index_end);
    out->assign(index_end, '\0');
    // This pointer is used up before the texts are appended, since append may reallocate the
    // string.
    unsigned char* p = reinterpret_cast<unsigned char*>(&(*out)[0]);
    iem_write_header(p, long_entries, static_cast<int>(messages.size()));
    p += iem_header_size;
    for (const catalog_message& m : messages) {
        iem_entry e{m.number, static_cast<std::int16_t>(m.text.size()), offset};
        iem_write_entry(p, e, long_entries);
        p += entry_size;
        offset += static_cast<std::uint32_t>(m.text.size());
    }
    // Must follow the same order as the index loop, or the offsets would point at the wrong texts.
    // No terminator is added; the entry's length marks the end.
    for (const catalog_message& m : messages)
        out->append(m.text);
    return true;
}

// A false return has two meanings: with *error empty the line was blank or a comment, otherwise it
// was malformed. *out is assigned only on success.
bool catalog_parse_line(const std::string& line, catalog_message* out, std::string* error) {
    error->clear();
    std::string s = line;
    if (!s.empty() && s.back() == '\r') s.pop_back();
    if (s.empty() || s[0] == '#') return false;
    std::size_t i = 0;
    bool negative = false;
    if (s[i] == '-') negative = true, ++i;
    std::size_t digits_start = i;
    long long value = 0;
    bool too_big = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        value = value * 10 + (s[i++] - '0');
        // Clamping keeps long digit runs from overflowing. The limit itself is not flagged, so
        // -2147483648 passes while 2147483648 fails the range check below.
        if (value > 0x80000000LL) too_big = true, value = 0x80000000LL;
    }
    if (i == digits_start || i >= s.size() || s[i] != ' ') {
        *error = "expected a message number and one blank at the start of the line";
        return false;
    }
    if (negative) value = -value;
    if (too_big || value < -2147483647LL - 1 || value > 2147483647LL) {
        *error = "message number out of range";
        return false;
    }
    // Skips just the one separating blank; further blanks belong to the text, and "5 " gives an
    // empty text.
    ++i;
    std::string text;
    while (i < s.size()) {
        char c = s[i++];
        if (c != '\\') {
            text.push_back(c);
            continue;
        }
        if (i >= s.size()) {
            *error = "a backslash ends the line";
            return false;
        }
        char e = s[i++];
        switch (e) {
        case 'n':
            text.push_back('\n');
            break;
        case 't':
            text.push_back('\t');
            break;
        case 'r':
            text.push_back('\r');
            break;
        case 'a':
            text.push_back('\a');
            break;
        case 'b':
            text.push_back('\b');
            break;
        case 'f':
            text.push_back('\f');
            break;
        case 'v':
            text.push_back('\v');
            break;
        case '\\':
        case '"':
        case '\'':
        case '?':
            text.push_back(e);
            break;
        case 'x': {
            int v = 0, n = 0;
            // Takes at most two digits, so \x414 yields the byte 0x41 followed by the character 4.
            while (n < 2 && i < s.size() && hex_value(s[i]) >= 0)
                v = v * 16 + hex_value(s[i++]), ++n;
            if (n == 0) {
                *error = "\\x without hexadecimal digits";
                return false;
            }
            text.push_back(static_cast<char>(v));
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                int v = e - '0', n = 1;
                // Up to three octal digits, the first already in e: \101 gives 65, while \400
                // gives 256 and is rejected.
                while (n < 3 && i < s.size() && s[i] >= '0' && s[i] <= '7')
                    v = v * 8 + (s[i++] - '0'), ++n;
                if (v > 0xFF) {
                    *error = "octal escape beyond one byte";
                    return false;
                }
                text.push_back(static_cast<char>(v));
                break;
            }
            *error = std::string("unknown escape \\") + e;
            return false;
        }
    }
    out->number = static_cast<int>(value);
    out->text = text;
    return true;
}
