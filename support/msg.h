// Message catalogs. A message number maps through a table of number ranges to
// a catalog file (".iem"), found by a fixed search below QUARNDIR; the file's
// big-endian index is binary-searched and the text copied into the caller's
// buffer. One catalog stays open with a cached block of up to 8 index
// entries. Failures come back as result codes, never as output or exit:
//   0 whole text; -1232 cut to size-1 bytes; -1227 cannot open the catalog;
//   -1228 number not in the index; -1229 not a catalog; -1230 no path could
//   be built; -1231 an index block cannot be read in full (a damaged file);
//   -406 no memory; -1 message 32765/32766 itself unavailable; or a locale
//   start-up code (-23101 .. -23115, -1212) with its fallback text.
#pragma once

// Result codes.
enum : int {
    msg_ok = 0,
    msg_truncated = -1232,
    msg_cannot_open = -1227,
    msg_not_found = -1228,
    msg_bad_magic = -1229,
    msg_no_path = -1230,
    msg_bad_index = -1231,
    msg_no_memory = -406,
};

// The formats of the two fallback texts.
enum : int { msg_cannot_open_format = 32765, msg_unknown_format = 32766 };

// Fetches the text of number into buffer (size taken as a 16-bit count) and
// terminates it; *length (when not null) gets the stored length on success.
int msg_fetch(int number, char* buffer, int size, int* length);
int msg_fetch(int number, char* buffer, int size);

// The text of number in a 160-byte buffer that the next call may overwrite;
// fetched again only when number differs from the last one (or that was 0).
const char* msg_text(int number);
// The line both programs show when the client locale cannot start: the last
// error number, a blank and its text (without the text's newline), written
// into buffer (cut to size). Returns the number.
int msg_locale_failure_line(char* buffer, int size);
// A pool copy of the text without its last byte (the newline); null on any
// failure but truncation.
char* msg_dup(int number);

struct msg_preload_row {
    const char** text; // where the text goes; null ends the table
    int number;
};
// Fills each row's text with msg_dup in order: 0, or the number of the first
// row that failed (that row and the rest keep their defaults).
int msg_preload(const msg_preload_row* table);

// The library's preloaded texts, with their built-in defaults until
// msg_preload_support succeeds.
extern const char* msg_text_unknown_number;   // 32766
extern const char* msg_text_press_return;     // 1202
extern const char* msg_text_no_catalogs;      // 1203
extern const char* msg_text_unknown_terminal; // 1204
// Preloads the four texts above: msg_preload's result.
int msg_preload_support();

// Catalog file name of an absolute message number: 0 when a row of the range
// table matched, -3 when the default "os.iem" was used.
int msg_catalog_name(int absolute_number, const char** name);
// Path of catalog file name in the search; "" when no candidate exists, null
// when no path can be built. The text lives in the library's path buffer.
const char* msg_catalog_path(const char* file_name);
// Opens the catalog: 0, -406, -1227, -1229 or -1230.
int msg_open_catalog(const char* file_name);

// How often a catalog was opened and an index block read since the start
// (or the last reset): lets tests see the open catalog and the cached block
// being reused.
struct msg_counters {
    int opens;
    int block_reads;
};
msg_counters msg_counters_get();

// Closes the open catalog and forgets the cached language directory, cached
// block and msg_text buffer, so that tests can change QUARNDIR, DBLANG and the
// catalog files between cases. The programs never call it.
void msg_reset_for_tests();
