// Source directives: the table of defined names, the conditional groups and
// the include statements of embedded source. In: the -ED/-EU options, and
// the define, undef, ifdef, ifndef, elif, else, endif and include statements
// that the first pass hands over with the scanner just after the directive
// word. Out: the new copy state, included files processed in place, units
// with defined names replaced. What stays true: the name table lives for the
// run (newest entry first); the conditional stack lives for one first pass
// and is shared by included files.
#pragma once

struct diag_context;

struct scan_setup;
struct unit;
struct first_pass_context;
struct cond_entry;
struct name_table;

// -ED name[=value]: defines the name with the body scanned from value (which
// may be empty). Returns 0, or 1 when the definition is refused (bad or too
// long name, token too long, memory). A refused name is not reported here:
// the caller reports the option.
int define_name(name_table& names, diag_context& diag, const scan_setup& scan, const char* name,
                const char* value);
// -EU name: records the name as undefined, so later defines leave it alone.
void undefine_option(name_table& names, diag_context& diag, const char* name);
// 1 when the name is defined.
int name_is_defined(const name_table& names, const char* name);

// Directive words by their token codes: handles the directive whose word was
// just read, with *conds the open conditional groups (innermost first).
// Returns the new copy state (0 or 1), or -1 on a failure that stops the
// first pass.
int handle_directive(name_table& names, diag_context& diag, cond_entry** conds, int directive_code,
                     int copy_active);
// 1 when the code is one of the seven directive words.
int is_directive_word(int code);
// The include statement in the unit, scanner just after "include". Returns 0,
// or 1 on a failure that stops the including file.
int handle_include(first_pass_context& pass, unit* u);
// Replaces defined names in the unit (statement mode when statement is 1,
// else code mode), scanned as scan says. Returns 0, or 1 after a reported
// problem (the unit then stays as it was).
int replace_names(const name_table& names, diag_context& diag, const scan_setup& scan, unit* u,
                  int statement);
// 1 when a name is in the table: only then can replace_names change a unit.
int names_present(const name_table& names);
// Discards every open conditional group of *top.
void cond_stack_clear(cond_entry** top);
