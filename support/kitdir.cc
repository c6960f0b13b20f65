// The kit tree found from the program's own location (kitdir.h).
#include "support/kitdir.h"

#include <climits>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

const char* const kit_dir_missing_text =
    "%s: QUARNDIR is not set and this program is not in a kit tree; set QUARNDIR to the kit "
    "directory (the one that holds bin, msg and incl)\n";

namespace {

bool is_directory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The directory part of path without its last component, or "".
std::string parent(const std::string& path) {
    std::string::size_type slash = path.find_last_of('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

bool kit_dir_locate() {
    const char* set = std::getenv("QUARNDIR");
    if (set != nullptr && set[0] != '\0') return true;
    char self[PATH_MAX + 1];
    ssize_t n = readlink("/proc/self/exe", self, PATH_MAX);
    if (n <= 0) return false;
    self[n] = '\0';
    // bin/dunlin -> bin -> the kit
    std::string kit = parent(parent(self));
    if (kit.empty() || !is_directory(kit + "/msg")) return false;
    return setenv("QUARNDIR", kit.c_str(), 1) == 0;
}
