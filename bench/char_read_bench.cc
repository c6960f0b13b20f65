// Reading a C file character by character through the locale layer, as the
// first pass does: ls_getc over 16 MB of generated C text in a single-byte
// code set and in UTF-8 (ASCII text with some multibyte string literals),
// against plain getc_unlocked over the same bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "support/langsup.h"

namespace {
std::FILE* sample_file() {
    static std::FILE* f = nullptr;
    if (f == nullptr) {
        f = std::tmpfile();
        std::string line =
            "    printf(\"h\xC3\xA9llo %s w\xE2\x82\xACrld\\n\", name); x = y + 42;\n";
        for (std::size_t n = 0; n < (16u << 20); n += line.size())
            std::fwrite(line.data(), 1, line.size(), f);
        std::fflush(f);
    }
    std::rewind(f);
    return f;
}

void read_through(benchmark::State& state, const char* locale) {
    ls_locale* loc = ls_create();
    if (ls_load(loc, locale) != 0) state.SkipWithError("locale");
    long bytes = 0;
    for (auto _ : state) {
        std::FILE* f = sample_file();
        long count = 0;
        while (ls_getc(loc, f) >= 0 || ls_error(loc) != ls_err_end)
            ++count;
        benchmark::DoNotOptimize(count);
        bytes += std::ftell(f);
    }
    state.SetBytesProcessed(bytes);
    ls_destroy(loc);
}

void getc_plain(benchmark::State& state) {
    long bytes = 0;
    for (auto _ : state) {
        std::FILE* f = sample_file();
        long count = 0;
        while (getc_unlocked(f) >= 0)
            ++count;
        benchmark::DoNotOptimize(count);
        bytes += std::ftell(f);
    }
    state.SetBytesProcessed(bytes);
}

void single_byte(benchmark::State& state) {
    read_through(state, "en_US.1252");
}
void utf8(benchmark::State& state) {
    read_through(state, "en_US.utf8");
}
} // namespace

BENCHMARK(getc_plain)->Unit(benchmark::kMillisecond);
BENCHMARK(single_byte)->Unit(benchmark::kMillisecond);
BENCHMARK(utf8)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
