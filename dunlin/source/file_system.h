// The operating-system calls of the passes, one small function each, so a
// port changes only this file. In: path names. Out: whether a path names a
// readable source file, streams opened on such files, and output files
// created anew.
#pragma once
#include <cstdio>

// 1 when path exists and is no directory.
int path_is_source_file(const char* path);
// Opens a source file for reading in text mode; null when it cannot be
// opened or path names a directory.
std::FILE* open_source_file(const char* path);
// Opens path for writing in text mode as a new file: an existing plain file
// of that name that can be written and has no other name is removed first,
// so its old contents are never truncated in place (which ext4 makes pay at
// close by writing the new data out at once). Anything else at path
// (nothing, a read-only file, a link, a directory) is opened as a truncating
// open would. Null when it cannot be opened.
std::FILE* create_output_file(const char* path);
