// The statement code of sqlstype.h for a statement text, read from its
// leading words (and for UPDATE and DELETE whether it has WHERE or WHERE
// CURRENT OF). DESCRIBE reports it in SQLCODE for statements other than a
// SELECT; 0 for a text that starts with no known statement.
#pragma once

#include <string>

int statement_code(const std::string& text);
