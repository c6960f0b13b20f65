/* Timing and reporting shared by the benchmark programs. */
#ifndef BENCH_COMMON_H
#define BENCH_COMMON_H
#define _GNU_SOURCE
#include <stdio.h>
#include <string.h>
#include <time.h>
#ifdef __linux__
#include <linux/perf_event.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#define ROWS 100000

/* The instructions this process ran in user mode, from the kernel's
 * counter (opened at the first call); -1 where there is none. On a loaded
 * machine this count repeats where the time does not. */
static long long user_instructions(void) {
#ifdef __linux__
    static int fd = -2;
    long long n;
    if (fd == -2) {
        struct perf_event_attr attr;
        memset(&attr, 0, sizeof attr);
        attr.size = sizeof attr;
        attr.type = PERF_TYPE_HARDWARE;
        attr.config = PERF_COUNT_HW_INSTRUCTIONS;
        attr.exclude_kernel = 1;
        attr.exclude_hv = 1;
        fd = (int)syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0);
    }
    if (fd >= 0 && read(fd, &n, sizeof n) == (ssize_t)sizeof n)
        return n;
#endif
    return -1;
}

/* The instruction counts at the last two clock readings: a job reads the
 * clock when it starts and when it reports, so report gives the
 * instructions between the two. */
static long long clock_marks[2];

static double now_seconds(void) {
    struct timespec ts;
    clock_marks[0] = clock_marks[1];
    clock_marks[1] = user_instructions();
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

/* One result line: name, seconds, allocations per statement, instructions
 * per statement (-1 when not counted). */
static void report(const char* name, double seconds, unsigned long allocs, long statements) {
    double instructions = clock_marks[0] < 0 || clock_marks[1] < 0
                              ? -1.0
                              : (double)(clock_marks[1] - clock_marks[0]) / (double)statements;
    printf("%s %.6f %.3f %.1f\n", name, seconds, (double)allocs / (double)statements, instructions);
}
#endif
