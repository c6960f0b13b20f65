// The record of one embedded statement, between the parser and the code
// generator. In: the grammar's actions fill it while the statement is
// parsed (its operands, its statement text as pieces, its descriptor
// items), and set its kind when the statement's rule is reduced. Out: the
// generator (codegen/generate.h) writes the statement's code from the record
// alone, once per statement. What stays true: every check of the statement
// has been made and reported before the generator runs, so the generator
// only writes; the texts a record points at stay valid until the statement
// ends (the scanner's pool, the parse state's kept texts).
#pragma once
#include <vector>

#include "dunlin/base/run_settings.h"
#include "dunlin/sql/operands.h"

enum class stmt_kind {
    none,
    database,
    close_database,
    begin_work,
    commit_work,
    rollback_work,
    connect,
    disconnect,
    set_connection,
    prepare,
    execute_immediate,
    execute,
    describe,
    allocate_descriptor,
    deallocate_descriptor,
    declare_cursor,
    declare_cursor_for_statement,
    open,
    fetch,
    put,
    close,
    flush,
    free,
    get_descriptor,
    set_descriptor,
    get_diagnostics,
    whenever,
    execute_statement,
    select_into,
    procedure_into,
    create_procedure_from,
};

// One piece of the statement text sent to the server, at the source line it
// was read on: a token's text, or the "?" placeholders of a host-variable
// reference (one per bound item).
struct text_piece {
    const char* text; // the token as written; null for placeholders
    int placeholders; // placeholders of a reference (0 for a token)
    int line;
};

// One transfer of GET/SET DESCRIPTOR or GET DIAGNOSTICS, checked. The levels
// its reference used are taken when it is read: the entry is the declared
// variable's, which the next reference to it changes.
struct item_transfer {
    bool diagnostics; // a GET DIAGNOSTICS item
    int code;         // descriptor item code, or diagnostics item position
    int row;          // row within the statement
    item_value value;
    bool complete;           // the reference names what it was declared as
    bool pointer_incomplete; // its pointer levels are not all followed
};

struct stmt_record {
    // The run's settings (the style of the code, the X/Open item codes).
    const run_settings* settings = &default_run_settings;
    stmt_kind kind;
    int line; // where a statement that writes its head early began (PREPARE,
              // the item tables); the others are written at the line of their end
    std::vector<text_piece> text;
    std::vector<item_transfer> items;

    sym_list* in;  // the statement's input references (host/reflist.h)
    sym_list* out; // and output references; the generator empties both

    name_operand cursor;
    name_operand statement;
    int cursor_kind;
    descriptor_operand in_desc;
    descriptor_operand out_desc;
    int using_flag;
    int reoptimize;
    int orientation;
    const char* position;
    const char* key_descriptor;
    const char* db_name;
    int flag; // DATABASE EXCLUSIVE, CONNECT WITH CONCURRENT, SET CONNECTION DORMANT
    int connect_kind;
    const char* connect_environment;
    const char* connect_name;
    const char* connect_user;
    const char* connect_password;
    int connection_kind;
    const char* connection_name;
    const char* operand; // PREPARE's and EXECUTE IMMEDIATE's text, a descriptor, a file
    const char* max_items;
    const char* describe_target;
    int describe_kind;
    const char* item_descriptor;
    const char* item_number;
    int when_condition;
    int when_action;
    const char* when_target;
    bool when_refused; // the WHENEVER target was too long (reported)
};
