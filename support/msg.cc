// Message catalogs: the number-to-file range table, the path search below
// QUARNDIR, the big-endian index search with its 8-entry cached block, the
// fallback texts and the preload into the text pool. Every read is bounded by
// what the file holds: a damaged catalog gives a result code, never a read
// outside the file or the caller's buffer.
#include "support/msg.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "support/env.h"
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
constexpr std::uint16_t magic_short = 0xFE68;
constexpr std::uint16_t magic_long = 0xFE69;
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

struct index_entry {
    std::int32_t number;
    std::int16_t length;
    std::uint32_t offset;
};

struct msg_state_record {
    bool quarndir_taken;
    const char* quarndir;
    std::FILE* catalog;
    int count;
    bool long_entries;
    int entry_size;
    char name[name_bytes];
    char path[path_bytes];
    index_entry block[block_entries];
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

// File access, behind small functions for other platforms.
bool os_file_readable(const char* path) {
    return ::access(path, R_OK) == 0;
}
std::FILE* os_open_binary(const char* path) {
    return std::fopen(path, "rb");
}

std::uint16_t be16(const unsigned char* p) {
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}
std::uint32_t be32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

void close_catalog(msg_state_record* s) {
    if (s->catalog != nullptr) std::fclose(s->catalog);
    s->catalog = nullptr;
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

// Reads the entries that begin at entry position mid into the cached block.
int read_block(msg_state_record* s, int mid) {
    int k = s->count - mid < block_entries ? s->count - mid : block_entries;
    s->block_count = 0;
    long position = 4L + static_cast<long>(mid) * s->entry_size;
    unsigned char raw[block_entries * 10];
    std::size_t want = static_cast<std::size_t>(k * s->entry_size);
    ++s->counters.block_reads;
    if (std::fseek(s->catalog, position, SEEK_SET) != 0 ||
        std::fread(raw, 1, want, s->catalog) != want)
        return msg_bad_index;
    for (int i = 0; i < k; ++i) {
        const unsigned char* e = raw + i * s->entry_size;
        index_entry& out = s->block[i];
        if (s->long_entries) {
            out.number = static_cast<std::int32_t>(be32(e));
            out.length = static_cast<std::int16_t>(be16(e + 4));
            out.offset = be32(e + 6);
        } else {
            out.number = static_cast<std::int16_t>(be16(e));
            out.length = static_cast<std::int16_t>(be16(e + 2));
            out.offset = be32(e + 4);
        }
    }
    s->block_count = k;
    return 0;
}

const index_entry* scan_block(const msg_state_record* s, int n) {
    for (int i = 0; i < s->block_count; ++i)
        if (s->block[i].number == n) return &s->block[i];
    return nullptr;
}

// Finds n in the catalog of its range; *entry is the index entry.
int lookup(msg_state_record* s, int n, index_entry* entry) {
    long absolute = n < 0 ? -static_cast<long>(n) : n;
    const char* name = nullptr;
    msg_catalog_name(absolute > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(absolute), &name);
    if (std::strcmp(name, s->name) != 0 || s->catalog == nullptr) {
        s->block_count = 0;
        int r = msg_open_catalog(name);
        if (r != 0) return r;
    } else if (const index_entry* e = scan_block(s, n)) {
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
        if (const index_entry* e = scan_block(s, n)) {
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
    index_entry e;
    int r = lookup(s, number, &e);
    if (r == 0) {
        // A negative length is a damaged entry.
        if (e.length < 0 || std::fseek(s->catalog, static_cast<long>(e.offset), SEEK_SET) != 0) {
            r = msg_bad_index;
        } else if (size > 0) {
            int want = e.length < size - 1 ? e.length : size - 1;
            std::size_t got = std::fread(buffer, 1, static_cast<std::size_t>(want), s->catalog);
            if (got != static_cast<std::size_t>(want)) {
                r = msg_bad_index;
            } else {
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
        std::string path = std::string(q) + sep + dir + file_name;
        std::memcpy(s->path, path.c_str(), path.size() + 1); // fits: checked above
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
    std::FILE* f = path[0] != '\0' ? os_open_binary(path) : nullptr;
    if (f == nullptr) return msg_cannot_open;
    ++s->counters.opens;
    unsigned char header[4];
    std::uint16_t magic = 0;
    if (std::fread(header, 1, 4, f) == 4) magic = be16(header);
    if (magic != magic_short && magic != magic_long) {
        std::fclose(f);
        return msg_bad_magic;
    }
    s->catalog = f;
    s->long_entries = magic == magic_long;
    s->entry_size = s->long_entries ? 10 : 8;
    s->count = static_cast<std::int16_t>(be16(header + 2));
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
    s->quarndir_taken = false;
    s->lang_taken = false;
    s->last_number = 0;
    s->text[0] = '\0';
    s->counters = msg_counters{0, 0};
}
