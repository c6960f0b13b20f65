/*
 * locator.h - locators: how TEXT and BYTE values travel to and from a program.
 *
 * A locator names where the value of a text or byte column lives while it
 * crosses the interface. In memory (LOC_MEMORY) the program either gives a
 * buffer and its capacity, or sets loc_capacity to -1 and lets the runtime
 * allocate one (LOC_OWNED is then set and loc_release frees it). With a file
 * name (LOC_FILE) the runtime reads or writes the named file. loc_null is -1
 * for the null value; loc_length is the value's length in bytes.
 */
#ifndef SQLRUN_LOCATOR_H
#define SQLRUN_LOCATOR_H

#ifdef __cplusplus
extern "C" {
#endif

#define LOC_MEMORY 1
#define LOC_FILE 2

#define LOC_OWNED 1 /* loc_data was allocated by the runtime */

typedef struct loc_s {
    short loc_kind;     /* LOC_MEMORY or LOC_FILE */
    short loc_flags;    /* LOC_OWNED */
    int loc_type;       /* column type code: COL_TEXT or COL_BYTE */
    int loc_null;       /* -1 for the null value, else 0 */
    int loc_status;     /* 0, or the error of the last transfer */
    long loc_length;    /* bytes of the value */
    long loc_capacity;  /* memory: bytes loc_data holds; -1 asks the runtime */
    char* loc_data;     /* memory: the bytes */
    char* loc_filename; /* file: the name */
} loc_t;

/* Frees a buffer the runtime allocated and clears the locator's data. */
void loc_release(loc_t* loc);

#ifdef __cplusplus
}
#endif

#endif
