// msg_fetch over a catalog of 2,000 messages: a number in the cached block
// (no index read), numbers spread over the catalog (a binary search of block
// reads each), and numbers in two catalogs asked alternately (a close and an
// open each). The catalogs are written under a temporary QUARNDIR first.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "support/catalog_writer.h"
#include "support/msg.h"

namespace {
constexpr int first_number = 2000; // numbers 2000-3999 fall to os.iem
constexpr int message_count = 2000;

void write_catalog(const std::string& path, const std::vector<catalog_message>& messages) {
    std::string bytes, error;
    if (!catalog_build(messages, &bytes, &error)) std::abort();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

void set_up_catalogs() {
    static bool done = false;
    if (done) return;
    done = true;
    char templ[] = "/tmp/msg_bench_XXXXXX";
    if (mkdtemp(templ) == nullptr) std::abort();
    std::string root = templ;
    std::string dir = root + "/msg";
    mkdir(dir.c_str(), 0755);
    std::vector<catalog_message> messages;
    for (int i = 0; i < message_count; ++i)
        messages.push_back({first_number + i, "Message text number " + std::to_string(i) +
                                                  ", of a typical length for a diagnostic.\n"});
    write_catalog(dir + "/os.iem", messages);
    write_catalog(dir + "/curlew.iem", {{1202, "Press RETURN to continue.\n"}});
    setenv("QUARNDIR", root.c_str(), 1);
}

void cached(benchmark::State& state) {
    set_up_catalogs();
    char buffer[2048];
    msg_fetch(first_number + 1000, buffer, sizeof buffer);
    for (auto _ : state) {
        int r = msg_fetch(first_number + 1000, buffer, sizeof buffer);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(cached);

void uncached(benchmark::State& state) {
    set_up_catalogs();
    char buffer[2048];
    unsigned step = 0;
    for (auto _ : state) {
        // A stride that never lands in the block just read.
        step = (step + 739) % message_count;
        int r = msg_fetch(first_number + static_cast<int>(step), buffer, sizeof buffer);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(uncached);

void alternating_catalogs(benchmark::State& state) {
    set_up_catalogs();
    char buffer[2048];
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        int r = msg_fetch(flip ? 1202 : first_number + 5, buffer, sizeof buffer);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(alternating_catalogs);
} // namespace

BENCHMARK_MAIN();
