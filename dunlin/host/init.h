// Initializer rewriting for datetime and interval host variables. The
// runtime's dtime_t and intrvl_t values begin with their qualifier, so a
// variable declared with one must have that field set: at file scope and for
// statics through a C initializer appended to the declarator, for automatic
// variables through dummy "short __iesqlN__ = v.dt_qual = Q;" declarations
// written after the declaration's ";". Structures and one-dimensional arrays
// are handled member by member and element by element; shapes that cannot
// be initialized draw -33206 and get nothing.
#pragma once
#include "dunlin/host/symtab.h"

struct diag_context;

// Called for each variable declarator outside a structure definition that has
// no initializer and is not a parameter, right after it has been written:
// writes the initializer now (file scope, static) or queues the entry.
void qualifier_init_declarator(diag_context& diag, const sym_entry* entry);
// After the declaration's ";": writes the queued dummy declarations and
// empties the queue.
void qualifier_init_flush(diag_context& diag);
// Drops the queue without writing (error recovery).
void qualifier_init_discard();
// Back to the start of a run: counter 0, empty queue.
void qualifier_init_reset();

// 1 when the entry needs its qualifier set (datetime/interval with a
// non-zero qualifier, or a non-pointer structure with such a member).
int needs_qualifier_init(const sym_entry* entry);
// The qualifier value: the length, or through the typedef chain when 0 and
// not a pointer.
long qualifier_value(const sym_entry* entry);
