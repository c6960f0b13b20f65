// The checks of a host-variable reference that do not depend on how its
// binding code is written: whether its subscripts and "*" operators reach
// what it was declared as, how many bound items it flattens into, and
// whether its structure contains itself. In: references of the statement's
// lists (reflist.h) or their member entries. Out: counts and the
// diagnostics -33202 / -33203. What stays true: a walk over members is
// bounded, so a member tree that repeats itself ends the walk.
#pragma once

struct diag_context;

struct sym_entry;
struct sym_list;

// Deeper structure nesting than the symbol table allows can only be a
// member tree that repeats itself.
int max_struct_depth();

// The first member of a structure or union: its own, or through its base
// entries (typedef names, tags). Null when the structure entry is missing.
sym_entry* struct_members(const sym_entry* entry);

// A reference names what it was declared as once its subscripts and "*"
// operators match its dimensions and pointer levels.
bool ref_complete(const sym_entry* entry);
// Reports -33202/-33203 (and -33202 for a file with several levels) and
// returns the number last reported, 0 when the levels fit; the caller goes on
// either way.
int level_check(diag_context& diag, const sym_entry* entry, const char* text);

// Items a list (or one reference) gives after flattening; a structure that
// contains itself counts as 1 in count_items and as 0 in count_entry_items
// (it has no placeholder form).
int count_items(const sym_list* list);
int count_entry_items(const sym_entry* entry);
