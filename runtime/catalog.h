// Message catalogs (".iem" files) read by the runtime: rgetmsg reads the
// runtime's own catalog, rgetlmsg the file a program selected. A file is
// read whole on first use and kept; a text is found by binary search of the
// file's index (short or long entries, big-endian).
#pragma once

#include <string>

// The text of number in the catalog file, copied with its newline into buf
// (at most size-1 bytes and a NUL). 0, -1228 when the number is missing,
// -1227 when the file cannot be read, -1232 when the text was cut.
int catalog_fetch(const std::string& path, long number, char* buf, int size, int* length);

// The path of a catalog file name in the kit's catalog directory: below
// QUARNDIR, else beside the directory the library was installed in.
std::string catalog_path(const std::string& file_name);
