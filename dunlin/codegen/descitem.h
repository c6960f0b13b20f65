// The item tables of GET DESCRIPTOR, SET DESCRIPTOR and GET DIAGNOSTICS. In:
// the item words the grammar read and the host variables or literals they
// move. Out: one row of struct hostvar_struct per transfer in _SQhtab
// (static style: an initialized table and address assignments; thread-safe
// style: an automatic table filled by iec_hostbind calls), then the call.
// The word tables are listed once here, in code order.
#pragma once

#include "dunlin/codegen/operands.h"

// X(word, code, integer_only) -- descriptor items; code = position.
#define DESCRIPTOR_ITEM_TABLE(X)                                                                   \
    X("COUNT", 0, 1)                                                                               \
    X("TYPE", 1, 1)                                                                                \
    X("LENGTH", 2, 1)                                                                              \
    X("PRECISION", 3, 1)                                                                           \
    X("NULLABLE", 4, 1)                                                                            \
    X("INDICATOR", 5, 1)                                                                           \
    X("DATA", 6, 0)                                                                                \
    X("NAME", 7, 0)                                                                                \
    X("SCALE", 8, 1)                                                                               \
    X("ILENGTH", 9, 1)                                                                             \
    X("ITYPE", 10, 1)                                                                              \
    X("IDATA", 11, 0)

// X(word, position, integer_only, statement_form) -- diagnostics items; the
// code written is position + 1.
#define DIAGNOSTICS_ITEM_TABLE(X)                                                                  \
    X("NUMBER", 0, 1, 1)                                                                           \
    X("MORE", 1, 0, 1)                                                                             \
    X("RETURNED_SQLSTATE", 2, 0, 0)                                                                \
    X("CLASS_ORIGIN", 3, 0, 0)                                                                     \
    X("SUBCLASS_ORIGIN", 4, 0, 0)                                                                  \
    X("MESSAGE_TEXT", 5, 0, 0)                                                                     \
    X("MESSAGE_LENGTH", 6, 1, 0)                                                                   \
    X("ROW_COUNT", 7, 1, 1)                                                                        \
    X("SERVER_NAME", 8, 0, 0)                                                                      \
    X("CONNECTION_NAME", 9, 0, 0)

enum descriptor_item_code {
    item_count = 0,
    item_type = 1,
    item_data = 6,
    item_name = 7,
    item_ilength = 9,
    item_itype = 10,
    item_idata = 11
};
enum diagnostics_item_code { diag_number = 1, diag_message_length = 7, diag_row_count = 8 };

// The code of an item word (upper-cased by the client locale first), or -1.
int descriptor_item_lookup(const char* word);
// The position of a diagnostics item word, or -1.
int diagnostics_item_lookup(const char* word);

// After the descriptor name (GET/SET DESCRIPTOR) or at the start (GET
// DIAGNOSTICS): opens the block and, in the static style, the _SQhtab table.
void gen_open_item_table();
// One transfer of GET or SET DESCRIPTOR. item_word as written; row counts
// from 0 within the statement; header_flag 1 for the COUNT (header) form.
// Returns 0, or 1 when the item was rejected (error reported).
int gen_descriptor_item(const char* item_word, const item_value* value, int row, int header_flag);
// One transfer of GET DIAGNOSTICS; header_flag 1 for the statement form.
int gen_diagnostics_item(const char* item_word, const item_value* value, int row, int header_flag);
// End of GET/SET DESCRIPTOR: item_number is the VALUE number text or "-1".
void gen_get_descriptor(const char* descriptor, const char* item_number);
void gen_set_descriptor(const char* descriptor, const char* item_number);
// End of GET DIAGNOSTICS: the EXCEPTION number text or "-1". No WHENEVER tests.
void gen_get_diagnostics(const char* item_number);
