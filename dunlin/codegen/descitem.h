// The item tables of GET DESCRIPTOR, SET DESCRIPTOR and GET DIAGNOSTICS. In:
// the statement's record, whose transfers the grammar's actions have checked
// (host/items.h). Out: one row of struct hostvar_struct per transfer in
// _SQhtab (static style: an initialized table and address assignments;
// thread-safe style: an automatic table filled by iec_hostbind calls), then
// the call.
#pragma once

struct stmt_record;

// The whole statement of a record of kind get_descriptor, set_descriptor or
// get_diagnostics.
void gen_item_statement(const stmt_record& record);
