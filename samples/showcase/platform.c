/*
 * platform.c - the few calls showcase makes of the operating system.
 */
#include "front.h"
#include "showcase.h"

#include <stdio.h>

#include <limits.h>
#include <string.h>
#include <unistd.h>

/* Locates the running program's directory once, then reuses it. sc_data_file prefers a readable
   file at the given name, then one in showcase.d under that directory. Returned paths may point
   into static storage, so callers must not free them. */
const char* sc_bin_dir(void) {
    static char dir[PATH_MAX];
    if (dir[0] == '\0') {
        ssize_t n = readlink("/proc/self/exe", dir, sizeof dir - 1);
        char* slash;
        if (n <= 0) {
            strcpy(dir, ".");
            return dir;
        }
        dir[n] = '\0';
        slash = strrchr(dir, '/');
        if (slash != NULL) *slash = '\0';
    }
    return dir;
}

const char* sc_data_file(const char* name) {
    static char path[PATH_MAX + 64];
    if (access(name, R_OK) == 0) return name;
    snprintf(path, sizeof path, "%s/showcase.d/%s", sc_bin_dir(), name);
    /* With neither file readable the name comes back unchanged, never NULL. */
    return access(path, R_OK) == 0 ? path : name;
}
