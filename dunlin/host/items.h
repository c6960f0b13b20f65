// The items of GET DESCRIPTOR, SET DESCRIPTOR and GET DIAGNOSTICS: their
// words, codes and the check of each transfer. In: the item word as written
// and the transfer's other side (a host-variable reference, or a literal
// with no entry). Out: the item's code, or -1 after the error is reported
// (-33006 a variable that does not fit, -33049 an item of the other form,
// -33202 / -33203 levels, -33201 a character pointer without its length),
// with warning -33033 for an X/Open extension item. What stays true: a
// transfer that passes its check can be written without another report.
#pragma once

struct diag_context;

struct sym_entry;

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

// Code of a descriptor item word, position of a diagnostics item word (any
// case); -1 for another word.
int descriptor_item_lookup(const char* word);
int diagnostics_item_lookup(const char* word);

// A reference whose pointer levels are not all followed, so that it has no
// length of its own.
bool pointer_incomplete(const sym_entry* e);

// One GET/SET DESCRIPTOR transfer: header 1 in the statement form (COUNT),
// 0 in the VALUE form; entry null for a literal. The item code, or -1.
int check_descriptor_item(diag_context& diag, const char* word, const sym_entry* entry,
                          const char* text, int header, int xopen);
// One GET DIAGNOSTICS transfer: header 1 in the statement form. The item's
// position, or -1 (also, without a report, for a name with no entry, which
// has been reported already).
int check_diagnostics_item(diag_context& diag, const char* word, const sym_entry* entry,
                           const char* text, int header);
