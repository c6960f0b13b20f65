// Source lines and units: what the first pass reads from a file and the
// scanner walks. A line holds at most 512 character codes, directly preceded
// by the fixed three-character prefix " * " that the work file records carry.
#pragma once
#include <cstdint>

#include "support/char_code.h"

enum { line_max_chars = 512, line_prefix_chars = 3 };

struct line_buffer {
    line_buffer* next;     // next line of the unit
    line_buffer* prev;     // previous line of the unit
    std::int16_t length;   // characters in text; negative: a line to be skipped
    std::uint32_t line_no; // source line number
    int continued;         // the line ends inside a comment or quote, or with a backslash
    char_code prefix[line_prefix_chars]; // " * ", written together with the text
    char_code text[line_max_chars];      // the characters, no newline
};

// A chain of lines that the scanner reads, with its read position.
struct unit {
    line_buffer* first;   // first line of the chain
    line_buffer* last;    // last line of the chain
    line_buffer* current; // line the scanner reads
    std::uint16_t column; // index of the next character in current->text
};
