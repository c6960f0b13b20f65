// Directory listings kept per directory, checked against the directory's
// modification time at each question. A listing is kept only for a
// directory last changed a few seconds before it was read, so a change that
// leaves the time stamp as it was cannot go unseen.
#include "support/dir_names.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#ifdef _WIN32
#include <strings.h>
#endif

namespace {
struct listing {
    std::string dir;
    bool stamped; // whether the stamp below holds a listing's time
    long long seconds, nanos;
    std::vector<std::string> names; // sorted
};
std::vector<listing>* listings = nullptr;

void read_listing(listing* l) {
    l->names.clear();
    DIR* d = opendir(l->dir.c_str());
    if (d == nullptr) return;
    while (const dirent* e = readdir(d))
        l->names.emplace_back(e->d_name);
    closedir(d);
    std::sort(l->names.begin(), l->names.end());
}
} // namespace

bool dir_names_has(const char* path) {
    const char* slash = std::strrchr(path, '/');
    std::string dir = slash == nullptr ? "." : slash == path ? "/" : std::string(path, slash);
    const char* name = slash == nullptr ? path : slash + 1;
    struct stat st;
    if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
#ifdef _WIN32
    const long long seconds = st.st_mtime, nanos = 0;
#else
    const long long seconds = st.st_mtim.tv_sec, nanos = st.st_mtim.tv_nsec;
#endif
    if (listings == nullptr) listings = new std::vector<listing>();
    auto it = std::find_if(listings->begin(), listings->end(),
                           [&](const listing& l) { return l.dir == dir; });
    if (it == listings->end())
        it = listings->insert(listings->end(), listing{dir, false, 0, 0, {}});
    if (!it->stamped || it->seconds != seconds || it->nanos != nanos) {
        read_listing(&*it);
        // A directory changed in the last moments may change again within
        // the same time stamp: its listing serves this question only.
        it->stamped = seconds < static_cast<long long>(std::time(nullptr)) - 2;
        it->seconds = seconds;
        it->nanos = nanos;
    }
#ifdef _WIN32
    for (const std::string& n : it->names) // the file system ignores case
        if (strcasecmp(n.c_str(), name) == 0) return true;
    return false;
#else
    return std::binary_search(it->names.begin(), it->names.end(), std::string(name));
#endif
}

void dir_names_reset() {
    if (listings != nullptr) listings->clear();
}
