// How a result column is described to a program (DESCRIBE into an sqlda,
// GET DESCRIPTOR, the syscolumns catalog table): its column type code of
// sqltypes.h and its length in the established encodings -- the byte length
// of SMALLINT (2), INTEGER, SERIAL, DATE and SMALLFLOAT (4) and FLOAT (8),
// precision * 256 + scale for DECIMAL and MONEY, the qualifier for DATETIME
// and INTERVAL, max + min * 256 for VARCHAR, the characters of CHAR. A
// column of unknown type is described as CHAR.
#pragma once

#include "runtime/backend.h"

// The column code, with SQLNONULL added when the column is NOT NULL and
// not_null_flag is set.
int described_type(const column_decl& decl, bool not_null_flag);
int described_length(const column_decl& decl);
