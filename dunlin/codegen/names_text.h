// Operand texts shared by the cursor and dynamic statement generators: the
// name of a cursor or statement, its runtime lookup expression, and the
// texts of descriptor operands.
#pragma once

#include <string>

#include "dunlin/sql/operands.h"

// Purpose codes of _iqlocate_cursor.
enum {
    locate_declare = 0,    // the cursor being declared
    locate_statement = 1,  // the prepared statement a cursor is declared for
    locate_use = 100,      // OPEN, FETCH, PUT, CLOSE, FLUSH
    locate_prepared = 101, // EXECUTE and DESCRIBE of a prepared statement
    locate_free = 102,     // FREE
};

// "_Cn<n>" for a registered name, else the host-variable text.
std::string name_text(const name_operand* name);
// "_iqlocate_cursor((char *) <name>, <purpose>)".
std::string cursor_expression(const name_operand* name, int purpose);
// The descriptor's name when it is given and names an sqlda pointer
// (want_sql 0) or an SQL descriptor (want_sql 1); otherwise fallback.
std::string descriptor_text(const descriptor_operand* desc, int want_sql, const char* fallback);
