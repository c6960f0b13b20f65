// The input and output lists of the statement being parsed. The grammar
// appends one reference per host-variable reference it meets, in source
// order; each reference is a copy of the referenced symbol entry's type
// fields under the reference text, so the generators can read it after the
// symbol table has moved on. Character references that name a single
// character are adjusted to fixchar of length 1 here, once, so no generator
// repeats that rule. The generator that writes the statement's binding code
// empties both lists with free_ref_list.
#pragma once
#include "dunlin/host/symtab.h"

struct diag_context;

extern sym_list input_list;  // references whose values go to the server
extern sym_list output_list; // references that receive values (INTO)

// Appends a reference to input_list: reference text as written, the entry it
// names (a variable or member; its subscripts_used/derefs_used already set
// by the grammar), and the indicator's text and entry (either may be null).
// Returns the new reference.
sym_entry* add_input_ref(diag_context& diag, const char* text, const sym_entry* entry,
                         const char* indicator_text, const sym_entry* indicator);
// The same for output_list; first warns -33208 for a character parameter of
// length 0.
sym_entry* add_output_ref(diag_context& diag, const char* text, const sym_entry* entry,
                          const char* indicator_text, const sym_entry* indicator);
// A value without a symbol entry (a quoted literal used as an item): enters
// input_list with type 109 and length -1.
sym_entry* add_input_value(diag_context& diag, const char* text);
// Frees every reference of the list with its indicator copy; the list is empty
// afterwards.
void free_ref_list(sym_list* list);
