// The operating-system calls of the passes, one small function each, so a
// port changes only this file. In: path names. Out: whether a path names a
// readable source file, and streams opened on such files.
#pragma once
#include <cstdio>

// 1 when path exists and is no directory.
int path_is_source_file(const char* path);
// Opens a source file for reading in text mode; null when it cannot be
// opened or path names a directory.
std::FILE* open_source_file(const char* path);
// Opens an included file for reading in text mode: null unless path names a
// regular file (a device or a FIFO would give endless input or wait for a
// writer). The open itself does not wait, and the kind is checked on the
// opened file, so nothing can be put in its place in between.
std::FILE* open_include_file(const char* path);
