/*
 * sqlca.h - the status record of the embedded-SQL runtime.
 *
 * Every runtime call sets the status record of the calling thread: sqlcode
 * at byte 0 (0 success, below 0 an error number, SQLNOTFOUND when no row or
 * no more rows), from byte 4 a text that error messages insert (a table or
 * column name), the processing counters and the warning flags. `sqlca` and
 * `SQLCODE` name the record and its status code of the thread that reads
 * them, so the same program text works single- and multi-threaded.
 */
#ifndef SQLRUN_SQLCA_H
#define SQLRUN_SQLCA_H

#include "sqltypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define SQLNOTFOUND 100

struct sqlca_s {
    int4 sqlcode;     /* status code of the last statement */
    char sqlerrm[72]; /* text inserted into the message of sqlcode */
    char sqlerrp[8];  /* the failing operation, when known */
    int4 sqlerrd[6];  /* [1] serial of the last insert, [2] rows processed */
    /* The warning flags: each holds 'W' when raised, a blank otherwise. */
    struct sqlcaw_s {
        char sqlwarn0; /* 'W' whenever any of the flags below is 'W' */
        char sqlwarn1; /* a character value was truncated on its way to a host variable */
        char sqlwarn2; /* a NULL was skipped by an aggregate */
        char sqlwarn3; /* the number of columns and of host variables differ */
        char sqlwarn4; /* an UPDATE or DELETE without WHERE */
        char sqlwarn5; /* a value outside the column's range was adjusted */
        char sqlwarn6; /* reserved */
        char sqlwarn7; /* reserved */
    } sqlwarn;
    char sqlstate[6]; /* five-character SQLSTATE and a NUL */
};

/* The status record of the calling thread; never a null pointer. */
struct sqlca_s *sqlrun_sqlca(void);

#define sqlca (*sqlrun_sqlca())
#define SQLCODE (sqlca.sqlcode)
#define SQLSTATE (sqlca.sqlstate)

#ifdef __cplusplus
}
#endif

#endif
