// Building ".iem" catalog files (format in iem_format.h): message texts in,
// catalog bytes out. The index is sorted by signed number and uses long
// entries whenever a number does not fit 16 bits, else short ones. This is
// the format's only writer (the catalog compiler msgc, the tests and the
// benchmarks use it).
#pragma once
#include <string>
#include <vector>

struct catalog_message {
    int number;
    std::string text; // the bytes of the text, newline included
};

// Catalog bytes for messages, in out. false (with why in error) on a duplicate
// number, more than 32767 messages or a text longer than 32767 bytes.
bool catalog_build(std::vector<catalog_message> messages, std::string* out, std::string* error);

// Parses one source line "NUMBER TEXT" (exactly one blank between; C escapes
// \n \t \r \a \b \f \v \\ \" \' \? \ooo \xhh in TEXT). Lines that are empty or
// start with "#" give false with an empty error; malformed ones give false
// with the reason.
bool catalog_parse_line(const std::string& line, catalog_message* out, std::string* error);
