// Column codes and lengths as programs see them.
#include "runtime/described.h"

#include "runtime/coltypes.h"
#include "runtime/typecodes.h"

// The length DESCRIBE gives a TEXT or BYTE column: the value itself has no
// fixed size, so this is a fixed nominal number.
static const int blob_described_length = 56;

int described_type(const column_decl& decl, bool not_null_flag) {
    int type = decl.type < 0 ? COL_CHAR : decl.type;
    return type | (not_null_flag && !decl.nullable ? SQLNONULL : 0);
}

int described_length(const column_decl& decl) {
    switch (decl.type) {
    case COL_SMALLINT:
        return 2;
    case COL_INTEGER:
        return decl.length == column_wide_integer ? 8 : 4;
    case COL_INT8:
    case COL_SERIAL8:
        return 8;
    case COL_BOOL:
        return 1;
    case COL_SERIAL:
    case COL_DATE:
    case COL_SMALLFLOAT:
        return 4;
    case COL_FLOAT:
        return 8;
    case COL_TEXT:
    case COL_BYTE:
        return blob_described_length;
    case COL_VARCHAR:
    case COL_NVARCHAR:
        return decl.length + decl.min_length * 256;
    default:
        return decl.length;
    }
}
