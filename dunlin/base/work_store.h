// The contents of the work files. In: the bytes a pass writes to a work file
// (named and created beforehand, exclusively, by the driver), and later the
// reads of the pass that takes them back. Out: the same bytes, read once from
// the start. What stays true: the bytes of all work files together stay in
// memory up to work_memory_max; a work file whose writing would go past it
// has everything written so far moved into its file, in large writes, and
// the rest follows it there, so memory stays flat for large inputs and
// small and medium ones never touch the disk. The file is opened for
// writing when the writing starts, without truncating it, so a work file
// that cannot be opened fails as it always did. Memory a read has passed is
// given back at once; a closed reader forgets the contents.
#pragma once
#include <cstddef>
#include <cstdio>

enum : std::size_t {
    work_memory_max = 5u << 20,    // bytes of all work files held in memory
    work_store_chunk = 256u << 10, // memory is taken in pieces of this size
    work_file_buffer = 64u << 10,  // stdio buffer of a work-file stream
};

// A stream that writes the work file path from its start: binary, buffered.
// Null (errno set) when the file cannot be opened for writing.
std::FILE* work_store_create(const char* path);

// A stream that reads what was written to path: from memory, or from the
// file when it went there (or was written by other means). Null (errno set)
// when the file cannot be opened.
std::FILE* work_store_open(const char* path);

// Bytes of work files held in memory now (tests, benchmarks).
std::size_t work_store_memory();

// Forgets every work file's contents (the end of a run; tests).
void work_store_release_all();
