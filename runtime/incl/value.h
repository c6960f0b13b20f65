/*
 * value.h - a single typed value as the runtime holds it.
 *
 * The generated calls pass a list of values where a statement supplies
 * constants instead of host variables; the preprocessor always passes a null
 * pointer, and the runtime uses the type for its own literal handling.
 */
#ifndef SQLRUN_VALUE_H
#define SQLRUN_VALUE_H

#include "decimal.h"

#ifdef __cplusplus
extern "C" {
#endif

struct value {
    short v_type; /* host type code */
    short v_null; /* 1 for the null value */
    int v_len;    /* bytes in v_text */
    union {
        long v_long;
        double v_double;
        dec_t v_dec;
        char* v_text;
    } v_u;
};

/* The null value of a host type (HOST_... of sqltypes.h): host_setnull
 * stores it, host_isnull tests for it (1 or 0). A character variable's null
 * value is the empty text. */
void host_setnull(int type, char* address);
int host_isnull(int type, const char* address);

#ifdef __cplusplus
}
#endif

#endif
