// Message catalogs: the number-to-file range table, the path search below
// QUARNDIR, the index search (format in iem_format.h) with its 8-entry
// cached block, the fallback texts and the preload into the text pool. An
// opened catalog is read whole in one read (catalogs are a few KB), so a
// lookup costs no file access. Every read is bounded by what the file holds:
// a damaged catalog gives a result code, never a read outside the file or the
// caller's buffer.
#include "support/msg.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "support/dir_names.h"
#include "support/env.h"
#include "support/iem_format.h"
#include "support/langsup.h"
#include "support/locale.h"
#include "support/status.h"
#include "support/text_pool.h"

const char* msg_text_unknown_number = "Unknown error message number '%d'\n";
const char* msg_text_press_return = "Press RETURN to continue.";
const char* msg_text_no_catalogs = "Cannot open message file.  Check QUARNDIR and DBLANG.";
const char* msg_text_unknown_terminal = "The type of your terminal is unknown to the system.";

namespace {
constexpr int name_bytes = 128;
constexpr int path_bytes = 128;
constexpr int text_bytes = 160;
constexpr int block_entries = 8;
constexpr int lang_limit = 128;
const char* const fallback_cannot_open = "Cannot open file '%s'\n";
const char* const fallback_unknown = "Unknown error message number '%d'\n";

struct range_row {
    long low, high;
    const char* file;
};
const range_row range_table[] = {
    {1200, 1299, "curlew.iem"},   {32765, 32766, "os.iem"},     {33000, 33199, "plover.iem"},
    {33200, 33299, "avocet.iem"}, {34000, 34999, "godwit.iem"},
};
const char* const default_catalog = "os.iem";

// Texts delivered instead of a catalog text when the locale cannot start.
struct start_text {
    int code;
    const char* text;
};
const start_text start_texts[] = {
    {-23101, "Unable to load locale categories."},
    {-23102, "Memory allocation failed during locale processing."},
    {-23104, "Error opening required code-set conversion object file."},
    {-23108, "An error occurred during locale structure creation."},
    {-23109, "Under DBNLS without CLIENT_LOCALE, LC_CTYPE's value begins with \"0\"."},
    {-23110, "An error occurred during environment variable processing."},
    {-23111, "Internal error.  Illegal argument for locale initialization."},
    {-23115, "Code sets of the locale categories are not the same."},
    {-1212, "Date conversion format must contain a month, day, and year component."},
};

struct msg_state_record {
    bool quarndir_taken;
    const char* quarndir;
    bool catalog_open;
    unsigned char* bytes; // the open catalog's whole file
    std::size_t size;
    std::size_t capacity;
    int count;
    bool long_entries;
    int entry_size;
    char name[name_bytes];
    char path[path_bytes];
    iem_entry block[block_entries];
    int block_count;
    int last_number;
    char text[text_bytes];
    char* dup_buffer;
    int dup_size;
    text_pool* pool;
    bool lang_taken;
    char lang[lang_limit];
    bool lang_set;
    msg_counters counters;
};
msg_state_record* state = nullptr;

msg_state_record* get_state() {
    if (state == nullptr) state = static_cast<msg_state_record*>(std::calloc(1, sizeof *state));
    return state;
}

// File access, behind small functions for other platforms. A candidate is
// asked of the kept directory listings first, so that the search probes
// only files that are there.
bool os_file_readable(const char* path) {
    return dir_names_has(path) && ::access(path, R_OK) == 0;
}

// Makes room for want more bytes after the state's first size bytes.
bool reserve(msg_state_record* s, std::size_t want) {
    if (s->capacity - s->size >= want) return true;
    void* p = std::realloc(s->bytes, s->size + want);
    if (p == nullptr) return false;
    s->bytes = static_cast<unsigned char*>(p);
    s->capacity = s->size + want;
    return true;
}

// Reads the whole file at path into the state's buffer: false when it cannot
// be opened, read or held. A file of known size takes one read.
bool os_read_whole(msg_state_record* s, const char* path) {
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return false;
    std::setvbuf(f, nullptr, _IONBF, 0); // read straight into the buffer
    s->size = 0;
    struct stat st;
    bool known = fstat(fileno(f), &st) == 0 && st.st_size > 0;
    std::size_t want = known ? static_cast<std::size_t>(st.st_size) : 4096;
    bool ok = true;
    for (;;) {
        if (!reserve(s, want)) {
            ok = false;
            break;
        }
        std::size_t n = std::fread(s->bytes + s->size, 1, want, f);
        s->size += n;
        if (n < want) {
            ok = std::ferror(f) == 0;
            break;
        }
        if (known) break;
        want = s->size; // not at its end yet: double the buffer
    }
    std::fclose(f);
    return ok;
}

void close_catalog(msg_state_record* s) {
    s->catalog_open = false;
    s->size = 0;
    s->name[0] = '\0';
    s->block_count = 0;
}

// A printf-like fill of one argument: the first "%s" takes text (when text
// is given) or the first "%d" takes number (otherwise); "%%" is a percent
// sign; every other "%" stands for itself. Catalog texts are data, so they
// are never handed to printf as a format.
void fill_one(const char* format, const char* text, int number, char* out, int size) {
    if (size <= 0) return;
    const char wanted = text != nullptr ? 's' : 'd';
    int o = 0;
    bool used = false;
    auto put = [&](const char* p, std::size_t n) {
        for (std::size_t i = 0; i < n && o < size - 1; ++i)
            out[o++] = p[i];
    };
    for (const char* p = format; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] == '%') {
            put("%", 1);
            ++p;
        } else if (p[0] == '%' && p[1] == wanted && !used) {
            used = true;
            if (text != nullptr) {
                put(text, std::strlen(text));
            } else {
                char digits[16];
                int n = std::snprintf(digits, sizeof digits, "%d", number);
                put(digits, static_cast<std::size_t>(n));
            }
            ++p;
        } else {
            put(p, 1);
        }
    }
    out[o] = '\0';
}

void copy_cut(const char* text, char* buffer, int size) {
    if (size <= 0) return;
    std::size_t n = std::strlen(text);
    if (n > static_cast<std::size_t>(size - 1)) n = static_cast<std::size_t>(size - 1);
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
}

const char* language_directory(msg_state_record* s) {
    if (!s->lang_taken) {
        s->lang_taken = true;
        const char* l = env_get("DBLANG");
        if (l == nullptr) {
            const char* nls = env_get("DBNLS");
            if (nls != nullptr && (std::strcmp(nls, "1") == 0 || std::strcmp(nls, "2") == 0))
                l = env_get("LANG");
        }
        s->lang_set = l != nullptr && std::strlen(l) < static_cast<std::size_t>(lang_limit);
        if (s->lang_set) std::strcpy(s->lang, l);
    }
    return s->lang_set ? s->lang : nullptr;
}

const char* quarn_dir(msg_state_record* s) {
    if (!s->quarndir_taken) {
        s->quarndir_taken = true;
        s->quarndir = env_get("QUARNDIR");
    }
    return s->quarndir != nullptr ? s->quarndir : "";
}

// Takes the entries that begin at entry position mid into the cached block.
int read_block(msg_state_record* s, int mid) {
    int k = s->count - mid < block_entries ? s->count - mid : block_entries;
    s->block_count = 0;
    std::size_t position =
        iem_header_size + static_cast<std::size_t>(mid) * static_cast<std::size_t>(s->entry_size);
    std::size_t want = static_cast<std::size_t>(k * s->entry_size);
    ++s->counters.block_reads;
    if (position > s->size || s->size - position < want) return msg_bad_index;
    for (int i = 0; i < k; ++i)
        s->block[i] = iem_read_entry(s->bytes + position + i * s->entry_size, s->long_entries);
    s->block_count = k;
    return 0;
}

const iem_entry* scan_block(const msg_state_record* s, int n) {
    for (int i = 0; i < s->block_count; ++i)
        if (s->block[i].number == n) return &s->block[i];
    return nullptr;
}

// Finds n in the catalog of its range; *entry is the index entry.
int lookup(msg_state_record* s, int n, iem_entry* entry) {
    long absolute = n < 0 ? -static_cast<long>(n) : n;
    const char* name = nullptr;
    msg_catalog_name(absolute > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(absolute), &name);
    if (std::strcmp(name, s->name) != 0 || !s->catalog_open) {
        s->block_count = 0;
        int r = msg_open_catalog(name);
        if (r != 0) return r;
    } else if (const iem_entry* e = scan_block(s, n)) {
        *entry = *e;
        return 0;
    }
    int lo = 0, hi = s->count - 1;
    while (lo <= hi) {
        int mid = lo + (hi - lo) / 2;
        int r = read_block(s, mid);
        if (r != 0) return r;
        if (n < s->block[0].number) {
            hi = mid - 1;
            continue;
        }
        if (const iem_entry* e = scan_block(s, n)) {
            *entry = *e;
            return 0;
        }
        lo = mid + s->block_count;
    }
    return msg_not_found;
}

int start_failure_text(int code, char* buffer, int size) {
    for (const start_text& t : start_texts) {
        if (t.code == code) {
            copy_cut(t.text, buffer, size);
            return code;
        }
    }
    return code;
}

int fetch(int number, char* buffer, int size, int* length) {
    msg_state_record* s = get_state();
    if (s == nullptr) return msg_no_memory;
    // The size is a 16-bit count; a negative one can only be a caller's
    // mistake and writes nothing rather than up to 65535 bytes.
    size = size < 0 ? 0 : static_cast<std::uint16_t>(size);
    if (!locale_started()) {
        int r = locale_start(locale_last_kind());
        if (r < 0) return start_failure_text(r, buffer, size);
    }
    iem_entry e;
    int r = lookup(s, number, &e);
    if (r == 0) {
        // A negative length is a damaged entry, and so is a text that the
        // file does not hold (as far as it is delivered).
        std::size_t want = e.length < size - 1 ? static_cast<std::size_t>(e.length)
                                               : static_cast<std::size_t>(size > 0 ? size - 1 : 0);
        if (e.length < 0) {
            r = msg_bad_index;
        } else if (size > 0) {
            if (want > 0 && (e.offset > s->size || s->size - e.offset < want)) {
                r = msg_bad_index;
            } else {
                if (want > 0) std::memcpy(buffer, s->bytes + e.offset, want);
                buffer[want] = '\0';
                if (length != nullptr) *length = e.length;
                return e.length < size ? msg_ok : msg_truncated;
            }
        } else {
            if (length != nullptr) *length = e.length;
            return msg_truncated;
        }
    }
    const char* file = nullptr;
    long absolute = number < 0 ? -static_cast<long>(number) : number;
    msg_catalog_name(absolute > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(absolute), &file);
    if (r == msg_cannot_open && number == msg_cannot_open_format) return -1;
    if (r != msg_cannot_open && number == msg_unknown_format) return -1;
    // The format is fetched at the caller's size: one that does not fit whole
    // (or cannot be had at all) gives way to the built-in format.
    const bool cannot_open = r == msg_cannot_open;
    std::string format(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
    if (fetch(cannot_open ? msg_cannot_open_format : msg_unknown_format, &format[0], size,
              nullptr) != 0)
        format = cannot_open ? fallback_cannot_open : fallback_unknown;
    fill_one(format.c_str(), cannot_open ? file : nullptr, number, buffer, size);
    return r;
}
} // namespace

int msg_fetch(int number, char* buffer, int size, int* length) {
    // Without a buffer nothing can be written: behave as for a size of 0.
    return fetch(number, buffer, buffer == nullptr ? 0 : size, length);
}

int msg_fetch(int number, char* buffer, int size) {
    return msg_fetch(number, buffer, size, nullptr);
}

const char* msg_text(int number) {
    msg_state_record* s = get_state();
    if (s == nullptr) return "";
    if (number != s->last_number || s->last_number == 0) {
        s->last_number = number;
        fetch(number, s->text, text_bytes, nullptr);
    }
    return s->text;
}

int msg_locale_failure_line(char* buffer, int size) {
    int code = last_error_get();
    if (buffer == nullptr || size <= 0) return code;
    std::snprintf(buffer, static_cast<std::size_t>(size), "%d %s", code, msg_text(code));
    std::size_t n = std::strlen(buffer);
    while (n > 0 && buffer[n - 1] == '\n')
        buffer[--n] = '\0';
    return code;
}

char* msg_dup(int number) {
    msg_state_record* s = get_state();
    if (s == nullptr) return nullptr;
    if (s->pool == nullptr && (s->pool = text_pool_create()) == nullptr) return nullptr;
    if (s->dup_buffer == nullptr) {
        s->dup_buffer = static_cast<char*>(std::malloc(512));
        if (s->dup_buffer == nullptr) return nullptr;
        s->dup_size = 512;
    }
    int length = 0;
    int r = fetch(number, s->dup_buffer, s->dup_size, &length);
    if (r == msg_truncated) {
        if (length + 1 > 0xFFFF) return nullptr; // beyond what a 16-bit size can ask for
        char* grown =
            static_cast<char*>(std::realloc(s->dup_buffer, static_cast<std::size_t>(length) + 1));
        if (grown == nullptr) return nullptr;
        s->dup_buffer = grown;
        s->dup_size = length + 1;
        r = fetch(number, s->dup_buffer, s->dup_size, &length);
    }
    if (r != msg_ok) return nullptr;
    int n = static_cast<int>(std::strlen(s->dup_buffer));
    if (n > 0 && s->dup_buffer[n - 1] == '\n') --n; // drop the closing newline only
    return text_pool_dup(s->pool, s->dup_buffer, n);
}

int msg_preload(const msg_preload_row* table) {
    for (const msg_preload_row* row = table; row != nullptr && row->text != nullptr; ++row) {
        char* text = msg_dup(row->number);
        if (text == nullptr) return row->number;
        *row->text = text;
    }
    return 0;
}

int msg_preload_support() {
    static const msg_preload_row rows[] = {
        {&msg_text_unknown_number, 32766},
        {&msg_text_press_return, 1202},
        {&msg_text_no_catalogs, 1203},
        {&msg_text_unknown_terminal, 1204},
        {nullptr, 0},
    };
    return msg_preload(rows);
}

int msg_catalog_name(int absolute_number, const char** name) {
    long n = absolute_number < 0 ? -static_cast<long>(absolute_number) : absolute_number;
    for (const range_row& row : range_table) {
        if (row.low <= n && n <= row.high) {
            if (name != nullptr) *name = row.file;
            return 0;
        }
    }
    if (name != nullptr) *name = default_catalog;
    return -3;
}

const char* msg_catalog_path(const char* file_name) {
    msg_state_record* s = get_state();
    if (s == nullptr || file_name == nullptr) return nullptr;
    const char* q = quarn_dir(s);
    std::size_t qn = std::strlen(q), fn = std::strlen(file_name);
    if (qn + fn > 101) return nullptr;
    const char* l = language_directory(s);
    const char* c = env_get("CLIENT_LOCALE");
    if (c != nullptr && std::strlen(c) >= static_cast<std::size_t>(lang_limit)) c = nullptr;
    const char* sep = (qn > 0 && q[qn - 1] != '/') ? "/" : "";
    char tried[path_bytes] = ""; // the path of the candidate before, when one was tried
    for (int candidate = 1; candidate <= 9; ++candidate) {
        char dir[path_bytes + 16];
        char mapped[64];
        dir[0] = '\0';
        bool ok = true;
        switch (candidate) {
        case 1:
            if (l) std::snprintf(dir, sizeof dir, "msg/%s/", l);
            break;
        case 2:
            if (l) std::snprintf(dir, sizeof dir, "%s/", l);
            break;
        case 3:
            if (l)
                ok = ls_msg_dir(l, mapped, sizeof mapped) == 0 &&
                     std::snprintf(dir, sizeof dir, "msg/%s/", mapped) > 0;
            break;
        case 4:
            if (c)
                ok = ls_msg_dir(c, mapped, sizeof mapped) == 0 &&
                     std::snprintf(dir, sizeof dir, "msg/%s/", mapped) > 0;
            break;
        case 5:
            if (c) std::snprintf(dir, sizeof dir, "msg/%s/", c);
            break;
        case 6:
            std::strcpy(dir, "msg/en_us/04E4/");
            break;
        case 7:
            std::strcpy(dir, "msg/en_US.1252/");
            break;
        case 8:
            std::strcpy(dir, "msg/");
            break;
        case 9:
            std::strcpy(dir, "msg/english/");
            break;
        }
        if (!ok) continue;
        if (qn + std::strlen(sep) + std::strlen(dir) + fn + 1 >
            static_cast<std::size_t>(path_bytes))
            continue;
        // Fits: checked above.
        char* end = s->path;
        for (const char* part : {q, sep, static_cast<const char*>(dir), file_name}) {
            std::size_t n = std::strlen(part);
            std::memcpy(end, part, n);
            end += n;
        }
        *end = '\0';
        // Candidates without their value of L or C repeat the one before:
        // its answer stands.
        if (std::strcmp(s->path, tried) == 0) continue;
        std::memcpy(tried, s->path, sizeof tried);
        if (os_file_readable(s->path)) return s->path;
    }
    s->path[0] = '\0';
    return s->path;
}

int msg_open_catalog(const char* file_name) {
    msg_state_record* s = get_state();
    if (s == nullptr) return msg_no_memory;
    const char* path = msg_catalog_path(file_name);
    if (path == nullptr) return msg_no_path;
    close_catalog(s);
    if (path[0] == '\0' || !os_read_whole(s, path)) return msg_cannot_open;
    ++s->counters.opens;
    iem_header header;
    if (s->size < static_cast<std::size_t>(iem_header_size) ||
        !iem_read_header(s->bytes, &header)) {
        s->size = 0;
        return msg_bad_magic;
    }
    s->catalog_open = true;
    s->long_entries = header.long_entries;
    s->entry_size = header.entry_size;
    s->count = header.count;
    s->block_count = 0;
    std::snprintf(s->name, sizeof s->name, "%s", file_name);
    return 0;
}

msg_counters msg_counters_get() {
    msg_state_record* s = get_state();
    return s != nullptr ? s->counters : msg_counters{0, 0};
}

void msg_reset_for_tests() {
    msg_state_record* s = get_state();
    if (s == nullptr) return;
    close_catalog(s);
    dir_names_reset();
    s->quarndir_taken = false;
    s->lang_taken = false;
    s->last_number = 0;
    s->text[0] = '\0';
    s->counters = msg_counters{0, 0};
}
