// Fuzzes the catalog reader: each input becomes the catalog file curlew.iem
// (and, by its first byte, also os.iem) under a temporary QUARNDIR; then
// numbers from the input's own index and fixed ones are fetched with several
// buffer sizes, through msg_fetch, msg_text and msg_dup. Any crash, read
// outside the file or the buffer, or a text longer than asked is a fault.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "support/msg.h"

namespace {
std::string root_dir;
std::string catalog_dir;

// Leaves no temporary directory behind when the fuzzer exits.
void remove_temp_tree() {
    std::remove((catalog_dir + "/curlew.iem").c_str());
    std::remove((catalog_dir + "/os.iem").c_str());
    rmdir(catalog_dir.c_str());
    rmdir((root_dir + "/msg").c_str());
    rmdir(root_dir.c_str());
}

void write_file(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) std::abort();
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

void check_fetch(int number, int size) {
    char buffer[300];
    std::memset(buffer, 0x5A, sizeof buffer);
    int length = -1;
    int r = msg_fetch(number, buffer, size, &length);
    // Nothing may be written at or past size.
    for (int i = size; i < static_cast<int>(sizeof buffer); ++i)
        if (buffer[i] != 0x5A) std::abort();
    if (r == 0 && std::strlen(buffer) >= static_cast<std::size_t>(size)) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char templ[] = "/tmp/catalog_fuzz_XXXXXX";
    if (mkdtemp(templ) == nullptr) std::abort();
    root_dir = templ;
    mkdir((root_dir + "/msg").c_str(), 0755);
    catalog_dir = root_dir + "/msg/fz"; // the first candidate of the search, via DBLANG
    mkdir(catalog_dir.c_str(), 0755);
    std::atexit(remove_temp_tree);
    setenv("QUARNDIR", root_dir.c_str(), 1);
    setenv("DBLANG", "fz", 1);
    unsetenv("CLIENT_LOCALE");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    write_file(catalog_dir + "/curlew.iem", data, size);
    bool as_os = size > 0 && (data[0] & 1) != 0;
    if (as_os)
        write_file(catalog_dir + "/os.iem", data, size);
    else
        std::remove((catalog_dir + "/os.iem").c_str());
    msg_reset_for_tests();
    // The numbers the index claims to hold, read as both entry forms.
    for (std::size_t at = 4; at + 4 <= size && at < 4 + 10 * 6; at += 8) {
        int n16 = static_cast<std::int16_t>((data[at] << 8) | data[at + 1]);
        int n32 = static_cast<std::int32_t>((std::uint32_t{data[at]} << 24) |
                                            (std::uint32_t{data[at + 1]} << 16) |
                                            (std::uint32_t{data[at + 2]} << 8) | data[at + 3]);
        check_fetch(n16 > 0 ? n16 % 100 + 1200 : -((-n16) % 100) - 1200, 40);
        check_fetch(n16, 7);
        check_fetch(n32, 1);
    }
    for (int n : {1202, 1203, -1228, 32765, 32766, 33000})
        for (int s : {0, 1, 2, 16, 160, 300})
            check_fetch(n, s);
    msg_text(1202);
    msg_text(-1232);
    msg_dup(1204);
    return 0;
}
