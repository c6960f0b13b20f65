/*
 * sqlgen.h - the calls and records of translated statement blocks.
 *
 * The preprocessor turns every embedded statement into a block that keeps
 * its state in the records below (_SQSTMT, _SQCURSOR, _FetchSpec, the
 * descriptor item rows) and calls the runtime through the functions below.
 * Programs do not call these themselves. Every call sets the calling
 * thread's status record (sqlca.h) and returns nothing else a program must
 * test.
 */
#ifndef SQLRUN_SQLGEN_H
#define SQLRUN_SQLGEN_H

#include "sqlca.h"
#include "sqlda.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A list of constant values a statement may supply; the preprocessor always
 * passes a null pointer. */
struct value;

/* WHENEVER ... STOP ends the program with exit(). Declared here with its
 * standard prototype, since the generated file includes no standard header
 * of its own. */
#ifdef __cplusplus
#if __cplusplus >= 201103L
void exit(int status) noexcept;
#else
void exit(int status) throw();
#endif
#else
void exit(int status);
#endif

/* The runtime's record of one statement block: zero-initialised by the
 * generated code, filled and kept by the runtime (static style) so that the
 * prepared statement is reused by later executions of the same block. */
typedef struct sq_stmt_s {
    int sqs_state;      /* 0 until the runtime has prepared the statement */
    int sqs_flags;      /* runtime flags */
    unsigned long sqs_conn; /* serial of the connection the statement belongs to */
    void* sqs_prepared; /* the runtime's prepared statement */
    void* sqs_reserved[2];
} _SQSTMT;

/* The runtime's record of a statement that returns rows: a singleton SELECT
 * (block-local) or a declared cursor or prepared statement (runtime-owned,
 * found by name through _iqlocate_cursor). */
typedef struct sq_cursor_s {
    int sqc_state;      /* 0 until the runtime has prepared the statement */
    int sqc_flags;      /* runtime flags */
    unsigned long sqc_conn; /* serial of the connection the statement belongs to */
    void* sqc_prepared; /* the runtime's prepared statement */
    void* sqc_owner;    /* the runtime's named-cursor record, 0 when block-local */
    void* sqc_reserved[2];
} _SQCURSOR;

/* Where a FETCH moves: written by the generated code as
 * { position, orientation, indicator check }. */
typedef struct sq_fetchspec_s {
    long fs_position;   /* ABSOLUTE and RELATIVE value */
    int fs_orientation; /* FETCH_NEXT ... FETCH_KEY_LAST */
    int fs_checkind;    /* the preprocessor's -i flag */
} _FetchSpec;

#define FETCH_NEXT 1
#define FETCH_PRIOR 2
#define FETCH_FIRST 3
#define FETCH_LAST 4
#define FETCH_CURRENT 5
#define FETCH_ABSOLUTE 6
#define FETCH_RELATIVE 7
#define FETCH_ROWID 8
#define FETCH_KEY_EQUAL 10
#define FETCH_KEY_FIRST 11
#define FETCH_KEY_LAST 12

/* Cursor kinds of DECLARE. */
#define CURSOR_SCROLL 0x20
#define CURSOR_HOLD 0x1000

/* Purposes of _iqlocate_cursor. */
#define LOCATE_DECLARE 0
#define LOCATE_STATEMENT 1
#define LOCATE_USE 100
#define LOCATE_EXECUTE 101
#define LOCATE_FREE 102

/* One item transfer of GET/SET DESCRIPTOR or GET DIAGNOSTICS, written as
 * { address, item, host type, length, qualifier }; a row of zeros ends a
 * table. For a literal of SET DESCRIPTOR the address is the literal's text. */
struct hostvar_struct {
    char* hostaddr; /* host variable, or the literal's text */
    int fieldtype;  /* descriptor item code, or diagnostics item code */
    int hosttype;   /* host type code (100 for a literal given as text) */
    int hostlen;    /* length */
    int qualifier;  /* qualifier of a datetime or interval */
};

/* Databases, transactions and connections. */
void _iqdbase(const char* name, int exclusive);
void _iqdbclose(void);
void _iqbeginwork(void);
void _iqcommit(void);
void _iqrollback(void);
void _iqconnect(int kind, const char* environment, const char* connection, const char* user,
                const char* password, int concurrent);
void _iqdisconnect(int kind, const char* connection, int reserved1, int reserved2);
void _iqsetconnect(int kind, const char* connection, int dormant);

/* Statements that run once. */
void _iqstmnt(_SQSTMT* stmt, char** text, int nin, struct sqlvar_struct* in,
              struct value* values);
void _iqslct(_SQCURSOR* stmt, char** text, int nin, struct sqlvar_struct* in, int nout,
             struct sqlvar_struct* out, int checkind);
void _iqexproc(_SQCURSOR* stmt, char** text, int nin, struct sqlvar_struct* in, int nout,
               struct sqlvar_struct* out, int checkind, int reserved);
void _iqcrproc(const char* file);
void _iqstop(void);

/* Cursors. */
_SQCURSOR* _iqlocate_cursor(const char* name, int purpose);
void _iqcdcl(_SQCURSOR* cursor, const char* name, char** text, struct sqlda* in,
             struct sqlda* out, int kind);
void _iqcddcl(_SQCURSOR* cursor, const char* name, _SQCURSOR* statement, int kind);
void _iqdcopen(_SQCURSOR* cursor, struct sqlda* in, const char* descriptor, struct value* values,
               int using_clause, int reoptimize);
void _iqcftch(_SQCURSOR* cursor, struct sqlda* in, struct sqlda* out, const char* descriptor,
              _FetchSpec* spec);
void _iqcput(_SQCURSOR* cursor, struct sqlda* in, const char* descriptor);
void _iqclose(_SQCURSOR* cursor);
void _iqflush(_SQCURSOR* cursor);
void _iqfree(_SQCURSOR* cursor);

/* Dynamic SQL and descriptors. */
_SQCURSOR* _iqnprep(const char* name, const char* text);
void _iqeximm(const char* text);
void _iqexecute(_SQCURSOR* statement, struct sqlda* in, const char* in_descriptor,
                struct value* in_values, struct sqlda* out, const char* out_descriptor,
                struct value* out_values, int checkind);
void _iqdescribe(_SQCURSOR* statement, struct sqlda** list, const char* descriptor);
void _iqalloc(const char* descriptor, int max_items);
void _iqdealloc(const char* descriptor);
void _iqgetdesc(const char* descriptor, int item_number, struct hostvar_struct* items,
                int xopen);
void _iqsetdesc(const char* descriptor, int item_number, struct hostvar_struct* items,
                int xopen);
void _iqgetdiag(struct hostvar_struct* items, int exception_number);

/* The -thread style: binding lists built at run time. Each allocation starts
 * the calling thread's current input (or output) list, and each bind call
 * fills its next row. */
struct sqlda* iec_alloc_isqlda(int rows);
struct sqlda* iec_alloc_osqlda(int rows);
void iec_ibind(int type, char* address, int length, int itype, char* iaddress, int ilength);
void iec_obind(int type, char* address, int length, int itype, char* iaddress, int ilength);
void iec_dclcur(const char* name, char** text, int nin, int nout, int kind);
void iec_free(const char* name);
void iec_hostbind(struct hostvar_struct* item, int item_code, int type, int qualifier,
                  int length, const char* literal);

#ifdef __cplusplus
}
#endif

#endif
