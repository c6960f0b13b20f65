/* Counts heap allocations of the whole process (the program, the runtime
 * library and SQLite) by wrapping glibc's allocator. */
#ifndef ALLOC_COUNT_H
#define ALLOC_COUNT_H
#include <stddef.h>

extern void* __libc_malloc(size_t);
extern void* __libc_calloc(size_t, size_t);
extern void* __libc_realloc(void*, size_t);
extern void __libc_free(void*);

static unsigned long alloc_count;

void* malloc(size_t n) {
    alloc_count++;
    return __libc_malloc(n);
}
void* calloc(size_t a, size_t b) {
    alloc_count++;
    return __libc_calloc(a, b);
}
void* realloc(void* p, size_t n) {
    alloc_count++;
    return __libc_realloc(p, n);
}
void free(void* p) {
    __libc_free(p);
}

#endif
