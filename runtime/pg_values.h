// Values crossing between the runtime and a PostgreSQL server, in the
// server's text format (and, for the types whose binary form is simpler to
// read, in its binary format). A value the server sends becomes the cell the
// SQLite backend would give for the same column (a DATE a day number, a
// DATETIME or INTERVAL the literal text of its qualifier, a CHAR without
// trailing blanks, a BYTE its bytes); a cell becomes the text the server
// reads for a parameter of the type it inferred. Whatever the server sends,
// the conversion reads only the n bytes it was given and refuses a value
// of the wrong shape with an error number; it never writes beyond *space.
#pragma once

#include "runtime/backend.h"
#include "runtime/errors.h"

#include <string>

// The server types the runtime tells apart (their fixed object ids).
enum pg_type : unsigned {
    pg_bool = 16,
    pg_bytea = 17,
    pg_int8 = 20,
    pg_int2 = 21,
    pg_int4 = 23,
    pg_text = 25,
    pg_oid = 26,
    pg_tid = 27,
    pg_float4 = 700,
    pg_float8 = 701,
    pg_unknown = 705,
    pg_bpchar = 1042,
    pg_varchar = 1043,
    pg_date = 1082,
    pg_time = 1083,
    pg_timestamp = 1114,
    pg_timestamptz = 1184,
    pg_interval = 1186,
    pg_numeric = 1700,
};

// The declared type of a result column of server type type and type
// modifier typmod.
column_decl pg_decl(unsigned type, int typmod);

// A column's declared type kept in its comment, "sqlrun:TYPE:LENGTH": the
// server's types do not tell a MONEY from a DECIMAL, a SERIAL from an
// INTEGER, nor every DATETIME qualifier.
std::string pg_decl_comment(const column_decl& decl);
// False when the comment is not one of ours.
bool pg_decl_from_comment(const char* comment, column_decl* out);

// The value s (n bytes) of a column of server type type as a cell, shaped
// by the column's declared type. A row identifier "(block,item)" becomes
// the number block * 65536 + item. Texts point into s or into *space. 0, or
// an error number for a value of the wrong shape.
int pg_to_cell(unsigned type, const column_decl& decl, const char* s, int n, std::string* space,
               cell* out);

// The reader of one column's values, chosen once for its server type and
// the format the server sends (text, or binary: numbers in network byte
// order, a text as it is). It reads the n bytes of s and no more, and
// gives a whole cell as pg_to_cell does, or an error number for a value of
// the wrong shape or size (a whole number of another width, ...). s is
// not null and n not negative.
using pg_decoder = int (*)(unsigned type, const column_decl& decl, const char* s, int n,
                           std::string* space, cell* out);
// The reader of a type's values in text or, with binary, in the binary
// format; nullptr for a type whose binary form the runtime does not read
// (the statement then asks for text).
pg_decoder pg_decoder_of(unsigned type, bool binary);

// A value read through decoder: a null s or a negative length is refused.
inline int pg_read_value(pg_decoder decoder, unsigned type, const column_decl& decl, const char* s,
                         int n, std::string* space, cell* out) {
    *out = cell();
    if (s == nullptr || n < 0) return err_backend;
    return decoder(type, decl, s, n, space, out);
}

// The parameter text for a value bound to a parameter of server type type
// (*binary: the bytes as they are, for bytea). 0, or an error number for a
// value the type cannot take (the text of a number that is none).
int pg_from_cell(unsigned type, const cell& in, std::string* text, bool* binary);
