// Catalog files (format in support/iem_format.h), cached whole per path.
#include "runtime/catalog.h"

#include "runtime/platform.h"
#include "support/iem_format.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace {

// One file as read from disk; header means something only when ok is true.
struct catalog_file {
    bool ok = false;
    iem_header header{};
    std::vector<unsigned char> bytes;
};

// Guards the cache inside load, which takes no lock itself, so the caller must hold this one.
std::mutex catalog_mutex;

// The reference returned stays good after later loads, because a std::map does not move its
// elements when others are added.
const catalog_file& load(const std::string& path) {
    static std::map<std::string, catalog_file> files;
    auto it = files.find(path);
    if (it != files.end()) return it->second;
    // Entered before the file is opened, so a failure is remembered too: a missing file is not
    // tried again, nor a changed one reread, while the process runs.
    catalog_file& f = files[path];
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) return f;
    unsigned char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0)
        f.bytes.insert(f.bytes.end(), chunk, chunk + n);
    std::fclose(in);
    // The size is tested first because iem_read_header gets a pointer without a length.
    f.ok = f.bytes.size() >= static_cast<size_t>(iem_header_size) &&
           iem_read_header(f.bytes.data(), &f.header);
    return f;
}

} // namespace

// Finds the message by binary search, which relies on entries sorted by ascending number. Gives 0,
// -1227 for an unusable file, -1228 for a number not found, or -1232 when the text was cut to fit.
int catalog_fetch(const std::string& path, long number, char* buf, int size, int* length) {
    std::lock_guard<std::mutex> lock(catalog_mutex);
    const catalog_file& f = load(path);
    if (!f.ok) return -1227;
    const iem_header& h = f.header;
    long count = h.count;
    // The entry table must lie within the bytes read, as the search indexes it without checking
    // again.
    if (count < 0 || iem_header_size + static_cast<size_t>(count) * h.entry_size > f.bytes.size())
        return -1227;
    long lo = 0, hi = count - 1;
    while (lo <= hi) {
        long mid = (lo + hi) / 2;
        const iem_entry e =
            iem_read_entry(&f.bytes[iem_header_size + mid * h.entry_size], h.long_entries);
        long num = e.number;
        if (num == number) {
            long len = e.length;
            unsigned long off = e.offset;
            if (len < 0 || off + len > f.bytes.size()) return -1227;
            int rc = 0;
            // One byte is kept for the terminating zero: a 12-byte text with size 10 is cut to 9.
            if (len > size - 1) {
                len = size - 1;
                rc = -1232;
            }
            if (size > 0) {
                std::memcpy(buf, &f.bytes[off], len);
                buf[len] = '\0';
            }
            if (length) *length = static_cast<int>(len);
            return rc;
        }
        if (num < number)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return -1228;
}

// A name with a slash is taken as a path already; an empty QUARNDIR counts as unset.
std::string catalog_path(const std::string& file_name) {
    if (file_name.find('/') != std::string::npos) return file_name;
    std::string root;
    const char* q = std::getenv("QUARNDIR");
    if (q && *q)
        root = q;
    else
        root = platform_library_dir() + "/..";
    const char* lang = std::getenv("DBLANG");
    // A DBLANG containing a slash is passed over for the default.
    std::string dir = lang && *lang && std::strchr(lang, '/') == nullptr ? lang : "en_us/04E4";
    return root + "/msg/" + dir + "/" + file_name;
}
