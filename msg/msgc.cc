// msgc: the catalog compiler. Reads a message source (one message a line:
// number, one blank, text with C escapes; "#" lines and blank lines are
// comments) and writes the ".iem" catalog. Any malformed line, duplicate
// number or write failure is reported as "file:line: error: why" and gives
// exit status 1; the output is then not written, so no half catalog remains.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/catalog_writer.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: msgc source.msg catalog.iem\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": error: cannot be opened\n";
        return 1;
    }
    std::vector<catalog_message> messages;
    std::string line, error;
    int line_number = 0;
    bool failed = false;
    while (std::getline(in, line)) {
        ++line_number;
        catalog_message m;
        if (catalog_parse_line(line, &m, &error)) {
            messages.push_back(m);
        } else if (!error.empty()) {
            std::cerr << argv[1] << ":" << line_number << ": error: " << error << "\n";
            failed = true;
        }
    }
    std::string bytes;
    if (!failed && !catalog_build(messages, &bytes, &error)) {
        std::cerr << argv[1] << ": error: " << error << "\n";
        failed = true;
    }
    if (failed) return 1;
    // Write beside the target, then rename, so readers never see a partial file.
    std::string temp = std::string(argv[2]) + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            std::cerr << temp << ": error: cannot be written\n";
            std::remove(temp.c_str());
            return 1;
        }
    }
    if (std::rename(temp.c_str(), argv[2]) != 0) {
        std::cerr << argv[2] << ": error: cannot be written\n";
        std::remove(temp.c_str());
        return 1;
    }
    return 0;
}
