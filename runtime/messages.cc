// rgetmsg, rgetlmsg and the message-file selection.
#include "runtime/incl/sqlhdr.h"

#include "runtime/catalog.h"
#include "runtime/errors.h"
#include "runtime/guard.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

// Looks up error texts in message catalogs for C callers. rgetmsg reads sqlrun.iem whatever file
// is selected, while rsetmsgfile stores a path, shared by all threads under one mutex, for later
// rgetlmsg calls. The number table is built from errors.def and ends with 0, where loops over it
// stop.
const int rt_all_errors[] = {
#define X(name, number) number,
#include "runtime/errors.def"
#undef X
    0};

namespace {

std::mutex selection_mutex;
std::string& selected_file() {
    static std::string f;
    return f;
}

} // namespace

extern "C" {

int rgetmsg(int number, char* buf, int size) try {
    if (buf == nullptr || size <= 0) return err_bad_argument;
    int len = 0;
    int rc = catalog_fetch(catalog_path("sqlrun.iem"), number, buf, size, &len);
    if (rc == 0 || rc == -1232) {
        // The catalog's texts end with a newline; callers format the text.
        size_t n = std::strlen(buf);
        // rgetlmsg keeps this newline: for -349 it reports 27 characters, the newline included.
        if (n > 0 && buf[n - 1] == '\n') buf[n - 1] = '\0';
        return 0;
    }
    std::snprintf(buf, static_cast<size_t>(size), "Message number %d not found.", number);
    return rc;
}
ENTRY_GUARD_RETURN(err_no_memory)

int rsetmsgfile(const char* name) try {
    if (name == nullptr || *name == '\0') return err_bad_argument;
    std::lock_guard<std::mutex> lock(selection_mutex);
    // A missing file still gives 0 here; rgetlmsg then returns -1227.
    selected_file() = catalog_path(name);
    return 0;
}
ENTRY_GUARD_RETURN(err_no_memory)

int rgetlmsg(int4 number, char* buf, int size, int* len) try {
    if (buf == nullptr || size <= 0) return err_bad_argument;
    std::string file;
    {
        // Copies the path so that the catalog is read without holding the lock.
        std::lock_guard<std::mutex> lock(selection_mutex);
        file = selected_file();
    }
    if (file.empty()) file = catalog_path("sqlrun.iem");
    int n = 0;
    int rc = catalog_fetch(file, number, buf, size, &n);
    if (len) *len = n;
    return rc == -1232 ? 0 : rc;
}
ENTRY_GUARD_RETURN(err_no_memory)

} // extern "C"
