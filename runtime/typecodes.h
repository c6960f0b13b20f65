// The runtime's names for the type codes of sqltypes.h: HOST_ for the C
// object a binding row points to, COL_ for the kind of value a column holds.
// A binding row may carry either kind of code; host_form turns a column code
// into the host code (and length) of the C object that holds such a value.
#pragma once

#include "runtime/incl/sqltypes.h"

#define HOST_CHAR CCHARTYPE
#define HOST_SHORT CSHORTTYPE
#define HOST_INT CINTTYPE
#define HOST_LONG CLONGTYPE
#define HOST_FLOAT CFLOATTYPE
#define HOST_DOUBLE CDOUBLETYPE
#define HOST_DECIMAL CDECIMALTYPE
#define HOST_FIXCHAR CFIXCHARTYPE
#define HOST_STRING CSTRINGTYPE
#define HOST_DATE CDATETYPE
#define HOST_MONEY CMONEYTYPE
#define HOST_DATETIME CDTIMETYPE
#define HOST_LOCATOR CLOCATORTYPE
#define HOST_VARCHAR CVCHARTYPE
#define HOST_INTERVAL CINVTYPE
#define HOST_FILE CFILETYPE
#define HOST_INT8 CINT8TYPE
#define HOST_BOOL CBOOLTYPE
#define HOST_LVARCHAR CLVCHARTYPE

// Integer codes that descriptor and diagnostics items also accept.
#define HOST_INT1 1
#define HOST_INT2 2

#define COL_CHAR SQLCHAR
#define COL_SMALLINT SQLSMINT
#define COL_INTEGER SQLINT
#define COL_FLOAT SQLFLOAT
#define COL_SMALLFLOAT SQLSMFLOAT
#define COL_DECIMAL SQLDECIMAL
#define COL_SERIAL SQLSERIAL
#define COL_DATE SQLDATE
#define COL_MONEY SQLMONEY
#define COL_NULL SQLNULL
#define COL_DATETIME SQLDTIME
#define COL_BYTE SQLBYTES
#define COL_TEXT SQLTEXT
#define COL_VARCHAR SQLVCHAR
#define COL_INTERVAL SQLINTERVAL
#define COL_NCHAR SQLNCHAR
#define COL_NVARCHAR SQLNVCHAR
#define COL_INT8 SQLINT8
#define COL_SERIAL8 SQLSERIAL8
#define COL_LVARCHAR SQLLVARCHAR
#define COL_BOOL SQLBOOL

// True for the host types that point to a character array.
inline bool host_is_character(int t) {
    return t == HOST_CHAR || t == HOST_FIXCHAR || t == HOST_STRING || t == HOST_VARCHAR ||
           t == HOST_FILE || t == HOST_LVARCHAR;
}

// The host form of a binding row's type code: host codes as they are;
// column codes (SQLNONULL aside) as the C object of that column type --
// SQLCHAR a char array of length + 1 (blank-padded, then NUL), SQLVCHAR the
// same without padding, SQLINT, SQLSERIAL and SQLDATE an int4, the others
// their host type. *len becomes the host length.
int host_form(int type, int* len);
