/*
 * locator.h - locators: how TEXT and BYTE values travel to and from a program.
 *
 * A locator says where the value of a text or byte column lives while it
 * crosses the interface (loc_loctype):
 *   LOCMEMORY  in memory: loc_buffer holds loc_bufsize bytes; a loc_bufsize
 *              of -1 asks the runtime to allocate the buffer on fetch
 *              (loc_mflags then has LOC_ALLOC, and the program frees
 *              loc_buffer with free() when done);
 *   LOCFILE    in the open file loc_fd, read or written from its current
 *              position;
 *   LOCFNAME   in the file named loc_fname, opened as loc_oflags says
 *              (LOC_RONLY to read on input, LOC_WONLY to write on fetch,
 *              LOC_APPEND to add to its end);
 *   LOCUSER    through the program's own functions (not supported: such a
 *              locator is refused).
 * loc_indicator is -1 for the null value, loc_type SQLTEXT or SQLBYTES,
 * loc_size the bytes of the value, loc_status 0 or the error of the last
 * transfer, loc_xfercount the bytes that transfer moved.
 */
#ifndef SQLRUN_LOCATOR_H
#define SQLRUN_LOCATOR_H

#include "sqltypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define LOCMEMORY 1
#define LOCFILE 2
#define LOCFNAME 3
#define LOCUSER 4

#define LOC_ALLOC 0x1 /* loc_mflags: the runtime allocated loc_buffer */

#define LOC_RONLY 0x1  /* loc_oflags: read the file (input) */
#define LOC_WONLY 0x2  /* loc_oflags: write the file (fetch) */
#define LOC_APPEND 0x4 /* loc_oflags: write at the file's end */

typedef struct loc_s {
    int2 loc_loctype;  /* LOCMEMORY, LOCFILE, LOCFNAME or LOCUSER */
    int4 loc_indicator; /* -1 for the null value, else 0 */
    int4 loc_type;      /* SQLTEXT or SQLBYTES */
    int4 loc_size;      /* bytes of the value */
    int4 loc_status;    /* 0, or the error of the last transfer */
    int4 loc_xfer;      /* bytes the last transfer moved */
    struct loc_mem_s {
        char *lm_buffer; /* the bytes */
        int4 lm_bufsize; /* bytes lm_buffer holds; -1 asks the runtime */
        int4 lm_mflags;  /* LOC_ALLOC */
    } loc_mem;
    struct loc_file_s {
        char *lf_fname;    /* LOCFNAME: the file's name */
        int4 lf_oflags;    /* LOC_RONLY, LOC_WONLY, LOC_APPEND */
        int4 lf_fd;        /* LOCFILE: an open file descriptor */
        int4 lf_position;  /* bytes read or written so far */
    } loc_file;
} loc_t;

#define loc_buffer loc_mem.lm_buffer
#define loc_bufsize loc_mem.lm_bufsize
#define loc_mflags loc_mem.lm_mflags
#define loc_fname loc_file.lf_fname
#define loc_oflags loc_file.lf_oflags
#define loc_fd loc_file.lf_fd
#define loc_position loc_file.lf_position
#define loc_xfercount loc_xfer

#ifdef __cplusplus
}
#endif

#endif
