// The state of one parse: the statement's token list and the record that
// the grammar's actions fill for the generator. In: the driver (parse.cc)
// records every token it pushes; the actions (stmt_text.cc, refs.cc,
// stmt_embedded.cc) fill the record. Out: the record, handed to the
// statement writer when the statement's rule is reduced. What stays true: one parse_state per
// parse_tokens call; a nested parse gets its own and the outer one comes
// back untouched.
#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "dunlin/sql/parse.h"
#include "dunlin/sql/statement_record.h"

struct sym_entry;

// One token of the statement as the parser received it.
struct stmt_token {
    int code;         // code pushed (IDENTIFIER after a keyword retry)
    const char* text; // its text (scanner's pool)
    bool dropped;     // not part of the statement text (INTO clauses)
    sym_entry* ref;   // first token of a host-variable reference: its input reference
    bool single_mark; // that reference is written as one "?" whatever its shape
    int ref_last;     // last token index of the reference
    int line;         // source line when the token had been read
};

// A host-variable reference being parsed (the variable, or its indicator).
struct ref_part {
    std::string text;       // reference text: stars, name, members, subscripts
    std::string stars;      // "*" written before the name
    std::string subscripts; // subscripts not yet added to text
    sym_entry* entry;       // the entry referenced (variable or member)
    sym_entry* structure;   // current structure for member look-ups
    int subscript_count;    // subscripts written for the current entry
    int deref_count;        // "*" written before the name
    bool valid;             // a name was found
};

struct parse_state {
    const token_source* source;
    std::vector<stmt_token> tokens; // the statement's tokens in order
    // Texts the actions made (stable addresses), made at the first: an empty
    // deque already holds a block, and most statements keep no text.
    std::optional<std::deque<std::string>> texts;
    const char* current_text; // text of the look-ahead token
    const char* last_text;    // text of the token before it
    bool have_token;          // a token has been read

    int extension_marks;   // bit 1 ANSI extension, bit 2 X/Open extension
    bool declaration_seen; // the unit holds a declaration or "#" line

    // Host-variable reference being parsed.
    ref_part ref;
    ref_part indicator;
    int filling; // 0 the reference, 1 its indicator
    bool has_indicator;

    bool in_trigger;
    bool in_cursor_declaration;

    // The statement's record, and where it goes when the statement ends.
    stmt_record record;
    statement_writer write;
    parse_context* context;     // the caller's: unit flags, engine
    diag_context* diag;         // the caller's diagnostics, which hold the position
    name_constant_table* names; // the caller's: the run's name constants
    int item_row;               // next row of an item table
    item_value item;            // the value side of the SET DESCRIPTOR transfer being parsed

    // Declarations.
    int qual_first;
    const char* qual_first_precision;
    int qual_last;
    const char* qual_last_precision;
    std::string raw; // collected dimension or initializer text
};

// Keeps a text for the rest of the statement and returns its address.
const char* keep_text(parse_state& ps, const std::string& text);
