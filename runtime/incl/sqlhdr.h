/*
 * sqlhdr.h - everything a translated embedded-SQL program needs.
 *
 * The preprocessor writes "#include <sqlhdr.h>" at the top of every file it
 * produces. This header brings in the integer types and type codes
 * (sqltypes.h), the status record (sqlca.h), binding lists (sqlda.h),
 * DECIMAL, DATETIME, INTERVAL and VARCHAR values (decimal.h, datetime.h,
 * varchar.h), locators (locator.h), the calls of generated statement blocks
 * (sqlgen.h) and the library calls programs make themselves (sqlvalues.h).
 * None of these headers includes a standard C header, so a program's own
 * old-style declarations (char *malloc();) still compile beside them.
 */
#ifndef SQLRUN_SQLHDR_H
#define SQLRUN_SQLHDR_H

#include "sqltypes.h"
#include "sqlca.h"
#include "sqlda.h"
#include "decimal.h"
#include "datetime.h"
#include "varchar.h"
#include "locator.h"
#include "sqlgen.h"
#include "sqlvalues.h"

#endif
