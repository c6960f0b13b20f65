// Rewriting one file in place so that no failure, signal or second run can
// lose a byte of it. In: the file's name and the name of its backup. Out:
// the new text under the file's name and the old text under the backup
// name. What stays true: the new text is written beside the file under a
// temporary name (the name followed by "." and six characters) and flushed
// to the disk before anything is renamed; only then does the backup name
// take the original text (the old backup is replaced in one step) and the
// file's name the new text, so after any failure the file still holds its
// original text and an earlier backup is left as it was. The file is locked
// (an advisory lock) from the moment it is opened until the rewrite ends, so
// a second run on it at the same time is refused instead of interleaving;
// only a regular file is rewritten; the new file keeps the old one's mode
// and owner.
#pragma once
#include <sys/stat.h>

#include <cstdio>
#include <string>

enum rewrite_result : int {
    rewrite_ok = 0,
    rewrite_cannot_open, // the file cannot be opened (missing, unreadable)
    rewrite_not_regular, // a directory, a device, a FIFO, ...
    rewrite_busy,        // another run holds the file's lock
    rewrite_cannot_make, // the temporary file cannot be made
    rewrite_write_failed,
    rewrite_backup_failed, // the original could not take the backup name
    rewrite_move_failed,   // the new text could not take the file's name
};

struct file_rewrite {
    std::string name;
    std::string backup;
    int fd = -1;               // the original, opened and locked
    struct stat original = {}; // its kind, mode and owner
    std::string temp;          // the new text's temporary name, "" when none
    std::FILE* out = nullptr;  // open on temp
    int error = 0;             // errno of the failure
};

// Opens and locks name for a rewrite that keeps its original as backup.
rewrite_result rewrite_begin(file_rewrite* rw, const char* name, const char* backup);
// A stream that reads the original from its start (null when none can be had).
std::FILE* rewrite_input(file_rewrite* rw);
// Creates the temporary file for the new text, with the original's mode and
// owner, and opens rw->out on it.
rewrite_result rewrite_output(file_rewrite* rw);
// Flushes and closes the new text, then puts the original under the backup
// name and the new text under the file's name. On failure the temporary
// file is removed and the file keeps its original text.
rewrite_result rewrite_commit(file_rewrite* rw);
// Ends the rewrite: closes what is open, removes an unfinished temporary
// file and releases the lock. Safe to call after rewrite_commit too.
void rewrite_end(file_rewrite* rw);
// Makes SIGINT, SIGTERM and SIGHUP (those not ignored) remove the unfinished
// temporary file before they end the process as they would have.
void rewrite_remove_on_signals();
