/* Timing and reporting shared by the two benchmark programs. */
#ifndef BENCH_COMMON_H
#define BENCH_COMMON_H
#define _POSIX_C_SOURCE 200112L
#include <stdio.h>
#include <time.h>

#define ROWS 100000

static double now_seconds(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

/* One result line: name, seconds, allocations per statement. */
static void report(const char* name, double seconds, unsigned long allocs, long statements) {
    printf("%s %.6f %.3f\n", name, seconds, (double)allocs / (double)statements);
}
#endif
