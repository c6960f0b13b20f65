// Operands that the grammar collects for the statement generators and hands
// over when it has reduced a statement. Plain values: the generators read them
// and never keep a pointer past the call. Texts stay owned by the caller (the
// scanner's token pool or the parser's statement state).
#pragma once

struct sym_entry; // a host variable's symbol or reference entry (host/symtab.h)
struct sym_list;  // the statement's input_list or output_list (host/reflist.h)

// A cursor or statement name: a registered name constant (written "_Cn<n>")
// when number > 0, otherwise the text of a character host variable that holds
// the name at run time.
struct name_operand {
    long number;      // number of the name constant, 0 when text is used
    const char* text; // host-variable expression when number == 0
};

// A descriptor named by USING/INTO: an SQL descriptor (USING SQL DESCRIPTOR
// 'd') or an sqlda pointer variable (USING DESCRIPTOR p). An empty or null
// name means no descriptor was given.
struct descriptor_operand {
    const char* name;      // literal or host-variable expression; null or "" for none
    int is_sql_descriptor; // 1 SQL descriptor, 0 sqlda pointer
};

// The value side of one GET/SET DESCRIPTOR or GET DIAGNOSTICS transfer: a
// host variable (entry set; its subscript and dereference counts filled in by
// the parser) or, for SET DESCRIPTOR only, a literal (entry null).
struct item_value {
    const char* text;   // reference text, or the literal as written (strings with quotes)
    sym_entry* entry;   // the host variable's entry; null for a literal
    int literal_kind;   // literal only: 109 string, 112 datetime, 115 interval, else a number
    int literal_length; // literal only: string length without quotes (-1: from the text), or
                        // the qualifier; numbers use their text length
};

// WHENEVER: the conditions, the actions, and the longest GOTO or CALL target.
enum whenever_condition { when_sqlerror = 0, when_not_found = 1, when_sqlwarning = 2 };
enum whenever_action { act_continue = 1, act_stop = 2, act_goto = 3, act_call = 4 };
enum { whenever_target_max = 50 };
