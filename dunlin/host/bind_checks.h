// The checks of the references a statement binds, made before its code is
// written. In: the statement's input or output list, its letter ('i' or
// 'o'), and the style the code will be written in (the thread-safe style
// binds item by item with calls and stops at the first reference that
// cannot be bound; the static style writes a row for each and goes on).
// Out: the diagnostics the binding needs, in the order of its items:
// -33202 / -33203 levels, -33006 a union, -33200 a structure whose members
// are unknown, -33009 a structure that contains itself, -33201 a character
// pointer whose length cannot be told, warning -33208 a character
// reference without a declared length. What stays true: the walk goes over
// the references and members exactly as the binding code does, so every
// item the code binds has been checked, and the code's walk stops where
// this one stopped.
#pragma once

struct diag_context;

struct sym_list;

void check_bindings(diag_context& diag, const sym_list* list, char letter, bool thread_style);
