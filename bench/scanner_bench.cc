// Scanner throughput: tokens of generated embedded-SQL text, per line and as
// one long unit, in the first pass (static token text) and the second (token
// pool). The unit-size series shows that time per line stays flat as a unit
// grows: the scan is linear.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "dunlin/sql/scanner.h"
#include "dunlin/sql/token_pool.h"
#include "dunlin/base/line_buffer.h"
#include "support/locale.h"

namespace {

const char* const sample_lines[] = {
    "    EXEC SQL select customer_num, fname, lname into :cnum, :fn:fn_ind, :ln",
    "        from customer where customer_num = :key and zipcode like '9402%'",
    "        order by lname desc, fname asc;",
    "    for (i = 0; i < count; i++) { total += price[i] * 1.5e2; }",
    "    if (SQLCODE != 0 && strcmp(name, \"it's\") == 0) /* note */ return -1;",
    "    $update stock set unit_price = unit_price * 1.05 where manu_code = 'HRO';",
    "#define MAX_ROWS 100",
    "    EXEC SQL declare c1 cursor for select count(*), sum(total_price) from items;",
};

struct lines_fixture {
    std::vector<line_buffer> lines;
    explicit lines_fixture(int count) : lines(static_cast<std::size_t>(count)) {
        for (int i = 0; i < count; ++i) {
            const char* text = sample_lines[i % (sizeof sample_lines / sizeof *sample_lines)];
            line_buffer& l = lines[static_cast<std::size_t>(i)];
            std::memset(&l, 0, sizeof l);
            std::size_t n = std::strlen(text);
            for (std::size_t k = 0; k < n; ++k)
                l.text[k] = static_cast<unsigned char>(text[k]);
            l.length = static_cast<std::int16_t>(n);
            l.line_no = static_cast<std::uint16_t>(i + 1);
        }
    }
    // One unit of all lines chained.
    unit chain() {
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            lines[i].next = &lines[i + 1];
            lines[i + 1].prev = &lines[i];
        }
        unit u{};
        u.first = &lines.front();
        u.last = &lines.back();
        return u;
    }
};

void start_scanner() {
    static bool started = false;
    if (!started) {
        locale_start(locale_kind_client);
        keywords_build();
        started = true;
    }
}

// Each line its own unit, as the first pass recognises statements.
void BM_scan_lines(benchmark::State& state) {
    start_scanner();
    scan_setup setup;
    setup.pool_texts = state.range(0) == 2; // 1: the first pass, 2: the second
    lines_fixture f(10000);
    long tokens = 0;
    for (auto _ : state) {
        for (line_buffer& l : f.lines) {
            l.next = l.prev = nullptr;
            unit u{&l, &l, nullptr, 0};
            scanner_start(&u, setup);
            while (next_token() != 0)
                ++tokens;
            if (setup.pool_texts) token_pool_reset();
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    state.counters["tokens"] =
        benchmark::Counter(static_cast<double>(tokens), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_scan_lines)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// One unit of n lines scanned in the second pass, the pool emptied only at
// the end: time per line must not grow with n.
void BM_scan_unit(benchmark::State& state) {
    start_scanner();
    scan_setup setup;
    setup.pool_texts = 1; // the second pass
    int n = static_cast<int>(state.range(0));
    lines_fixture f(n);
    unit u = f.chain();
    comment_tokens = 1; // one unit holds comments: return them as tokens
    for (auto _ : state) {
        scanner_start(&u, setup);
        while (next_token() != 0) {
        }
        token_pool_reset();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
    comment_tokens = 0;
}
BENCHMARK(BM_scan_unit)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
