/*
 * sqltypes.h - the type codes of host variables and of columns.
 *
 * Host type codes say what C object a binding row points to; the
 * preprocessor writes them into every binding row and the runtime converts
 * between them and column values. Column type codes describe the columns of
 * a result (DESCRIBE, GET DESCRIPTOR TYPE) and use the same numbers for the
 * same kinds of value, so a column's code is also the host type that holds
 * it without conversion.
 */
#ifndef SQLRUN_SQLTYPES_H
#define SQLRUN_SQLTYPES_H

/* Host type codes: code, C object. */
#define HOST_CHAR 100     /* char[n]: blank-padded to n-1, then NUL */
#define HOST_SHORT 101    /* short */
#define HOST_INT 102      /* int */
#define HOST_LONG 103     /* long */
#define HOST_FLOAT 104    /* float */
#define HOST_DOUBLE 105   /* double */
#define HOST_DECIMAL 107  /* dec_t */
#define HOST_FIXCHAR 108  /* char[n]: blank-padded to n, no NUL */
#define HOST_STRING 109   /* char[n]: trailing blanks removed, NUL */
#define HOST_DATE 110     /* long: days since 1899-12-31 */
#define HOST_MONEY 111    /* dec_t */
#define HOST_DATETIME 112 /* dtime_t */
#define HOST_LOCATOR 113  /* loc_t */
#define HOST_VARCHAR 114  /* char[n]: as stored, NUL */
#define HOST_INTERVAL 115 /* intrvl_t */
#define HOST_FILE 116     /* char[n]: a file name */

/* Integer codes that descriptor and diagnostics items also accept. */
#define HOST_INT1 1
#define HOST_INT2 2

/* Column type codes (the kind of value a column holds). */
#define COL_CHAR HOST_CHAR
#define COL_SMALLINT HOST_SHORT
#define COL_INTEGER HOST_LONG
#define COL_SMALLFLOAT HOST_FLOAT
#define COL_FLOAT HOST_DOUBLE
#define COL_DECIMAL HOST_DECIMAL
#define COL_DATE HOST_DATE
#define COL_MONEY HOST_MONEY
#define COL_DATETIME HOST_DATETIME
#define COL_VARCHAR HOST_VARCHAR
#define COL_INTERVAL HOST_INTERVAL
#define COL_SERIAL 120 /* an integer the database numbers */
#define COL_TEXT 121   /* text, read through a locator */
#define COL_BYTE 122   /* bytes, read through a locator */

/* True for the host types that point to a character array. */
#define HOST_IS_CHARACTER(t)                                                  \
    ((t) == HOST_CHAR || (t) == HOST_FIXCHAR || (t) == HOST_STRING ||         \
     (t) == HOST_VARCHAR || (t) == HOST_FILE)

#endif
