/*
 * blob.h - TEXT and BYTE values in programs.
 *
 * Text and byte columns travel through locators; this header brings the
 * locator and the two column type codes together.
 */
#ifndef SQLRUN_BLOB_H
#define SQLRUN_BLOB_H

#include "locator.h"
#include "sqltypes.h"

#define BLOB_IS_TEXT(loc) ((loc)->loc_type == COL_TEXT)
#define BLOB_IS_BYTE(loc) ((loc)->loc_type == COL_BYTE)

#endif
