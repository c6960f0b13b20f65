// Entry of the statement parser: one embedded statement unit or one
// declaration unit at a time, called by the second pass.
//
// In: tokens from a token source (the scanner for parse_unit; any stream of
// codes and texts for parse_tokens). Out: the actions of the grammar run
// (statement text, references, names, declarations, generators); syntax
// errors are reported as -33051 / -33070. What stays true: the parser's
// state (stacks, look-ahead, error flag, statement state, the statement's
// reference lists) belongs to one call, so a parse may be entered again from
// inside an action and the outer parse goes on as before.
#pragma once
#include <cstddef>

#include "dunlin/base/diag.h"
#include "dunlin/base/run_settings.h"

struct unit;
struct stmt_record;

// Writes the code of a statement from its record, once, when the statement's
// rule has been reduced (the code generator's generate_statement; a test may
// install one that keeps the records).
using statement_writer = void (*)(stmt_record& record);

struct yypstate;
struct name_constant_table;
struct parse_buffers;

// What parses share from one unit to the next: the statement writer, the
// run's settings, what
// the caller and the grammar's actions tell each other about the units,
// and the parser engine (its stacks, 3.7 KB), made at the first parse and
// used again by every later one. A parse entered from inside another's
// action makes an engine of its own for its unit. parse_context_end frees
// the engine and the buffers.
struct parse_context {
    statement_writer write = nullptr;
    // The run's settings, which every statement record of the parses points
    // at for the actions and the generator.
    const run_settings* settings = &default_run_settings;
    // Where the parses and their actions report; the caller's (required).
    diag_context* diag = nullptr;
    // The run's name constants, which the actions register cursor and
    // statement names in; the caller's (required).
    name_constant_table* names = nullptr;
    // Set by the caller before each unit: 0 for a statement introduced by
    // "$" (and for the declaration buffer), 1 for one introduced by EXEC SQL.
    int statement_form = 0;
    // Between BEGIN DECLARE SECTION and END DECLARE SECTION; set and
    // cleared by the grammar's actions. While set, the second pass buffers C
    // lines as declarations.
    bool in_declare_section = false;
    // Set by the action of END DECLARE SECTION: the buffered declarations
    // are to be parsed right after the statement; the caller clears it.
    bool declarations_pending = false;
    // Test seam: while set, the engine cannot be made, as when memory has
    // run out.
    bool refuse_stacks = false;
    // The deepest the state stack was between two tokens in the last parse
    // (for tests and benchmarks).
    int deepest_stack = 0;
    yypstate* engine = nullptr;
    bool engine_busy = false;
    // The buffer (parse_raw_text_size bytes) that the raw text of a C
    // declaration's dimension, enumeration body, parameters or initializer
    // is collected in, made at the first collection and used again by every
    // later one. A collection is done before any other can start, so nested
    // parses share it.
    char* raw_text = nullptr;
    // The lists a unit's tokens are kept in (parse.cc), made with the engine
    // and used again by every later unit, so that their room is not made
    // anew for each; a parse entered from inside another's action has lists
    // of its own.
    parse_buffers* buffers = nullptr;
};
constexpr std::size_t parse_raw_text_size = 65536;
void parse_context_end(parse_context& context);

// Where the parser gets its tokens. The scanner-backed source of parse_unit
// fills every member; a test or fuzz source may leave the optional ones null.
struct token_source {
    // The next token's code; its text through text(). 0 ends the unit.
    int (*next)(void* ctx);
    // Text of the token next() returned last (valid until the statement ends).
    const char* (*text)(void* ctx);
    // Raw text up to the close token that matches (nested pairs counted),
    // appended to buf (cap bytes); the close token, a ";" or the end stops
    // it and the first two are read again by next(). Returns 0, or 1 when
    // the text did not fit. Optional: null collects nothing.
    int (*collect)(void* ctx, int open_code, int close_code, char* buf, std::size_t cap);
    // Turns the trigger mode of the scanner on or off. Optional.
    void (*set_trigger)(void* ctx, int on);
    // The reserved-word check for the name token with this index in the
    // statement (its text given): returns 1 when it warned. Optional.
    int (*reserved_check)(void* ctx, int token_index, const char* name);
    // Empties the token pool at the end of a statement. Optional.
    void (*pool_reset)(void* ctx);
    void* ctx;
};

// Parses the unit (the scanner positioned after its introducer) and writes
// its translation. Returns 0 when the unit was accepted (possibly after
// errors from which parsing resumed), 1 when it was abandoned.
int parse_unit(parse_context& context, unit* u);

// The same from any token source.
int parse_tokens(parse_context& context, const token_source& source);
