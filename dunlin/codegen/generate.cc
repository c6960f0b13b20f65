// One generator call per statement kind, with the record's operands.
#include "dunlin/codegen/generate.h"

#include <cstring>

#include "dunlin/base/output.h"
#include "dunlin/codegen/generators.h"
#include "dunlin/codegen/statement.h"
#include "dunlin/codegen/whenever.h"
#include "dunlin/sql/statement_record.h"

namespace {

// The statement text, each piece at the line it was read on.
void write_text(const stmt_record& r) {
    // The first piece opens the block and the text array, at that piece's line; a record without
    // pieces leaves both to the generator's begin_statement.
    for (const text_piece& piece : r.text) {
        // Text goes out as it is, without the quoted-token conversion of add_statement_text, so
        // quoted tokens must already be in their final form. A null text marks a run of
        // placeholders: a count of 3 writes two "?, " tokens and a closing "?". That last one is
        // unconditional, so the count must be at least 1.
        if (piece.text)
            add_text_at(piece.text, std::strlen(piece.text), piece.line);
        else
            add_placeholders_at(piece.placeholders, piece.line);
    }
}

} // namespace

void generate_statement(stmt_record& r) {
    const run_settings& s = *r.settings;
    // The text must come before the switch: begin_statement closes the text array before a
    // generator writes its own tables and call into the same block.
    write_text(r);
    // There is no default case, so a kind added without a case here would get its text written but
    // no call, and nothing would close its block.
    switch (r.kind) {
    case stmt_kind::none:
        break;
    case stmt_kind::database:
        gen_database(r.db_name, r.flag);
        break;
    case stmt_kind::close_database:
        gen_close_database();
        break;
    case stmt_kind::begin_work:
        gen_begin_work();
        break;
    case stmt_kind::commit_work:
        gen_commit_work();
        break;
    case stmt_kind::rollback_work:
        gen_rollback_work();
        break;
    case stmt_kind::connect:
        gen_connect(r.connect_kind, r.connect_environment, r.connect_name, r.connect_user,
                    r.connect_password, r.flag);
        break;
    case stmt_kind::disconnect:
        gen_disconnect(r.connection_kind, r.connection_name);
        break;
    case stmt_kind::set_connection:
        gen_set_connection(r.connection_kind, r.connection_name, r.flag);
        break;
    case stmt_kind::prepare:
        // The record's line serves as the head line, so the block is marked there even if reading
        // has moved on.
        gen_prepare(&r.statement, r.operand, r.line);
        break;
    case stmt_kind::execute_immediate:
        gen_execute_immediate(r.operand);
        break;
    case stmt_kind::execute:
        // The descriptor operands are record members, so their addresses are never null; an absent
        // one shows as a null or empty name, which descriptor_text tests.
        gen_execute(s, &r.statement, r.in, r.out, &r.in_desc, &r.out_desc);
        break;
    case stmt_kind::describe:
        gen_describe(&r.statement, r.describe_target, r.describe_kind);
        break;
    case stmt_kind::allocate_descriptor:
        gen_allocate_descriptor(r.operand, r.max_items);
        break;
    case stmt_kind::deallocate_descriptor:
        gen_deallocate_descriptor(r.operand);
        break;
    case stmt_kind::declare_cursor:
        gen_declare_cursor(s, &r.cursor, r.cursor_kind, r.in, r.out);
        break;
    case stmt_kind::declare_cursor_for_statement:
        gen_declare_cursor_for_statement(&r.cursor, &r.statement, r.cursor_kind);
        break;
    case stmt_kind::open:
        gen_open(s, &r.cursor, r.in, &r.in_desc, r.using_flag, r.reoptimize);
        break;
    case stmt_kind::fetch:
        gen_fetch(s, &r.cursor, r.orientation, r.position, r.key_descriptor, r.in, r.out,
                  &r.out_desc);
        break;
    case stmt_kind::put:
        gen_put(s, &r.cursor, r.in, &r.in_desc);
        break;
    case stmt_kind::close:
        gen_close(&r.cursor);
        break;
    case stmt_kind::flush:
        gen_flush(&r.cursor);
        break;
    case stmt_kind::free:
        gen_free(s, &r.cursor);
        break;
    // These three share a generator that takes the whole record, because it reads the kind again
    // to choose the call and whether WHENEVER tests follow.
    case stmt_kind::get_descriptor:
    case stmt_kind::set_descriptor:
    case stmt_kind::get_diagnostics:
        gen_item_statement(r);
        break;
    case stmt_kind::whenever:
        // No block is written here. The stored action takes effect in finish_statement of later
        // statements, and a refused one leaves the previous action in force.
        if (!r.when_refused) set_whenever(r.when_condition, r.when_action, r.when_target);
        write_string("\n");
        break;
    case stmt_kind::execute_statement:
        gen_execute_statement(s, r.in);
        break;
    case stmt_kind::select_into:
        gen_select_into(s, r.in, r.out);
        break;
    case stmt_kind::procedure_into:
        gen_execute_procedure_into(s, r.in, r.out);
        break;
    case stmt_kind::create_procedure_from:
        gen_create_procedure_from(r.operand);
        break;
    }
}
