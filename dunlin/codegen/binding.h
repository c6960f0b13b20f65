// Host-variable binding arrays. In: a statement's input or output list of
// references (host/reflist.h). Out: in the static style an initialized
// array _sqibind/_sqobind of struct sqlvar_struct rows (one per bound item,
// structures flattened in declaration order) followed by address fix-ups
// that run every time the block runs; in the thread-safe style an sqlda
// allocated at run time and filled by one iec_ibind/iec_obind call per item.
// Also the struct sqlda wrappers _SD<n> over either. What stays true: the
// number of rows written equals count_items of the same list, unless a
// reference in error ends the array early (the error is reported; such a
// run produces no output file).
#pragma once

#include <string>
#include <vector>

#include "dunlin/host/ref_checks.h"

struct sym_entry;
struct sym_list;

// One row's address fix-up: the data address and, with an indicator, the
// indicator address (prefix and text joined).
struct fixup {
    std::string data;
    bool has_indicator;
    std::string indicator;
};

// Static style. letter is 'i' (input list) or 'o' (output list).
std::vector<fixup> write_static_array(sym_list* list, char letter);
int count_rows(const std::vector<fixup>& records);
void write_fixups(const std::vector<fixup>& records, char letter);
// "static struct sqlda _SD<n> = { rows, _sq<letter>bind, {0}, rows, 0 };"
// Returns "&_SD<n>" and advances the block counter.
std::string write_static_sqlda(int rows, char letter, int* counter);

// Thread-safe style.
// "struct sqlda *_SD<n>;" Returns "_SD<n>" and advances the block counter.
std::string write_sqlda_pointer(int* counter);
// "_SD<n> = (struct sqlda *) iec_alloc_<letter>sqlda(count);" when count > 0.
void allocate_sqlda(const std::string& name, char letter, int count);
void write_bind_calls(sym_list* list, char letter);

// Rules shared with the descriptor item tables.
// What goes before a reference's text where its address is needed.
const char* address_prefix(int type, bool complete, int length, int array_dims);
// The prefix made a (char *) cast for an entry whose type C would not
// convert to char * silently (const, volatile, signed or unsigned char).
const char* data_prefix(const sym_entry* e, const char* prefix);
