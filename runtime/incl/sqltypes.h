/*
 * sqltypes.h - type codes of columns and of host variables.
 *
 * Column type codes (SQLCHAR ... SQLNVCHAR) describe the columns of a result
 * (DESCRIBE, GET DESCRIPTOR TYPE, syscolumns.coltype); a column code with
 * SQLNONULL added marks a column declared NOT NULL, so programs mask a
 * described type with SQLTYPE. Host type codes (CCHARTYPE ... CFILETYPE) say
 * what C object a binding row points to; the preprocessor writes them into
 * every binding row. A binding row may also carry a column code: the runtime
 * then reads or writes the C object that holds that column's value.
 */
#ifndef SQLRUN_SQLTYPES_H
#define SQLRUN_SQLTYPES_H

#ifndef SQLRUN_INTEGER_TYPES
#define SQLRUN_INTEGER_TYPES
typedef short int2; /* 16 bits */
typedef int int4;   /* 32 bits */
typedef int mint;
typedef long mlong;
#endif

/* Column type codes. */
#define SQLCHAR 0
#define SQLSMINT 1
#define SQLINT 2
#define SQLFLOAT 3
#define SQLSMFLOAT 4
#define SQLDECIMAL 5
#define SQLSERIAL 6
#define SQLDATE 7
#define SQLMONEY 8
#define SQLNULL 9
#define SQLDTIME 10
#define SQLBYTES 11
#define SQLTEXT 12
#define SQLVCHAR 13
#define SQLINTERVAL 14
#define SQLNCHAR 15
#define SQLNVCHAR 16
#define SQLINT8 17     /* 64-bit integer: INT8, BIGINT */
#define SQLSERIAL8 18  /* 64-bit integer the database numbers: SERIAL8, BIGSERIAL */
#define SQLLVARCHAR 43 /* long character text: LVARCHAR(n) */
#define SQLBOOL 45     /* BOOLEAN: 't' or 'f' */

#define SQLTYPE 0xFF    /* the column code within a described type */
#define SQLNONULL 0x100 /* the column is NOT NULL */

/* Host type codes. */
#define CCHARTYPE 100     /* char[n]: blank-padded to n-1, then NUL */
#define CSHORTTYPE 101    /* short */
#define CINTTYPE 102      /* int */
#define CLONGTYPE 103     /* long (int4 when the length is 4) */
#define CFLOATTYPE 104    /* float */
#define CDOUBLETYPE 105   /* double */
#define CDECIMALTYPE 107  /* dec_t */
#define CFIXCHARTYPE 108  /* char[n]: blank-padded to n, no NUL */
#define CSTRINGTYPE 109   /* char[n]: trailing blanks removed, NUL */
#define CDATETYPE 110     /* a day number: long (int4 when the length is 4) */
#define CMONEYTYPE 111    /* dec_t */
#define CDTIMETYPE 112    /* dtime_t */
#define CLOCATORTYPE 113  /* loc_t */
#define CVCHARTYPE 114    /* char[n]: as stored, NUL */
#define CINVTYPE 115      /* intrvl_t */
#define CFILETYPE 116     /* char[n]: a file name */
#define CINT8TYPE 117     /* long long: int8, bigint */
#define CBOOLTYPE 118     /* char: 1 true, 0 false (boolean) */
#define CLVCHARTYPE 119   /* char[n]: as stored, NUL (lvarchar) */

#endif
