// The call templates of code generation and the one function that writes
// them. Every runtime call, declaration and test that a generator writes is
// a printf-style template below: one literal each, in this one place, so the
// generated text can be read against the runtime's interface in one file.
// Templates reach the output only through emit(), and become parts of other
// templates only through format_text(); both carry the printf format
// attribute, so -Wformat checks every template against its arguments at the
// call site. Irregular spaces inside the templates are deliberate: the
// generated text is fixed character for character.
#pragma once

#include <string>

// Writes the formatted text to the output stream (no indentation; callers write
// that first). Results of any length are written whole.
void emit(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The formatted text as a string, for operands built from templates (cursor
// expressions, sqlda names).
std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));

// clang-format off
// ---- Null operands -----------------------------------------------------------
#define NULL_SQLVAR "(struct sqlvar_struct *) 0"
#define NULL_VALUE "(struct value *) 0"
#define NULL_SQLDA "(struct sqlda *) 0"
#define NULL_CHARP "(char *) 0"
#define NULL_SQLDA_PP "(struct sqlda **) 0"
// Thread-safe style: what follows the "(struct sqlvar_struct *) " cast.
#define THREAD_NO_SQLVAR " 0"
#define THREAD_SQLVAR "%s->sqlvar"

// ---- Statement block, text array and epilogue -----------------------------
#define T_BLOCK_OPEN "{\n"
#define T_BLOCK_CLOSE "}\n"
#define T_TEXT_ARRAY "static const char *sqlcmdtxt[] ="
#define T_TEXT_OPEN "{"
#define T_TEXT_END "0\n"
#define T_TEXT_CLOSE "};\n"
#define T_TEST_SQLERROR "if (SQLCODE < 0)\n"
#define T_TEST_SQLWARNING "if (sqlca.sqlwarn.sqlwarn0 == 'W')\n"
#define T_TEST_NOT_FOUND "if (SQLCODE == SQLNOTFOUND)\n"
#define T_STOP_CALL "_iqstop();\n"
// WHENEVER ... STOP ends the program because a statement failed or met a
// condition it was not written to handle: the exit status says so.
#define T_STOP_EXIT "exit(1);\n"
#define T_GOTO "goto %s;\n"
#define T_CALL "%s();\n"

// ---- Static statements, transactions and connections ----------------------
#define T_SQSTMT_STATIC "static _SQSTMT _SQ0 = {0};\n"
#define T_SQSTMT_THREAD "_SQSTMT _SQ0;\n"
#define T_SQCURSOR_STATIC "static _SQCURSOR _SQ0 = {0};\n"
#define T_SQCURSOR_THREAD "_SQCURSOR _SQ0;\n"
#define T_BYFILL_SQ0 "byfill((char *) &_SQ0, sizeof(_SQ0), 0);\n"
#define T_STMNT_STATIC "_iqstmnt(&_SQ0,(char **) sqlcmdtxt, %d, %s, %s);\n"
#define T_STMNT_THREAD "_iqstmnt(&_SQ0, (char **) sqlcmdtxt, %d, (struct sqlvar_struct *) %s, %s);\n"
#define T_SLCT_STATIC "_iqslct(&_SQ0, (char **) sqlcmdtxt, %d, %s, %d, %s, %d);\n"
#define T_SLCT_THREAD "_iqslct(&_SQ0, (char **) sqlcmdtxt, %d, (struct sqlvar_struct *) %s, %d, (struct sqlvar_struct *) %s, %d);\n"
#define T_EXPROC_STATIC "_iqexproc(&_SQ0, (char **) sqlcmdtxt, %d, %s, %d, %s, %d, %d);\n"
#define T_EXPROC_THREAD "_iqexproc(&_SQ0, (char **) sqlcmdtxt, %d, (struct sqlvar_struct *) %s, %d, (struct sqlvar_struct *) %s, %d, %d);\n"
#define T_CRPROC "_iqcrproc(%s);\n"
#define T_DBASE "_iqdbase(%s, %d);\n"
#define T_DBCLOSE "_iqdbclose();\n"
#define T_BEGINWORK "_iqbeginwork();\n"
#define T_COMMIT "_iqcommit();\n"
#define T_ROLLBACK "_iqrollback();\n"
#define T_CONNECT "_iqconnect(%d, %s, %s, %s, %s, %d);\n"
#define T_DISCONNECT "_iqdisconnect(%d, %s, 0, 0);\n"
#define T_SETCONNECT "_iqsetconnect(%d, %s, %d);\n"

// ---- Binding arrays -----------------------------------------------------------
#define T_BIND_ARRAY "static struct sqlvar_struct _sq%cbind[] = \n"
#define T_BIND_ARRAY_OPEN "{\n"
#define T_BIND_ARRAY_CLOSE "};\n"
#define T_BIND_NAME "_sq%cbind"
#define T_ROW_TYPE "{ %d, "
#define T_ROW_LENGTH "%d, "
#define T_ROW_SIZEOF "sizeof(%s), "
#define T_ROW_ZERO "0, "
#define T_ROW_POINTERS "0, 0, 0, 0, "
#define T_ROW_IND_TYPE "%d, "
#define T_ROW_NO_IND "0, 0, "
#define T_ROW_END "0 },\n"
#define T_FIX_DATA "%s[%d].sqldata = %s%s;\n"
#define T_FIX_IND "%s[%d].sqlidata = %s%s;\n"
#define T_SQLDA_NAME "_SD%d"
#define T_SQLDA_POINTER "struct sqlda *%s;\n"
#define T_SQLDA_ALLOC "%s = (struct sqlda *) iec_alloc_%csqlda(%d);\n"
#define T_SQLDA_STATIC "static struct sqlda %s = { %d, _sq%cbind, {0}, %d, 0 };\n"
#define T_SQLDA_ADDRESS "&_SD%d"
#define T_BIND_CALL "iec_%cbind(%d, %s%s, %d, "
#define T_BIND_CALL_SIZEOF "iec_%cbind(%d, %s%s, sizeof(%s), "
#define T_BIND_NO_IND "0, 0, 0);\n"
#define T_BIND_IND "%d, %s%s, %d);\n"
#define T_BIND_IND_SIZEOF "%d, %s%s, sizeof(%s));\n"

// ---- Cursor statements ----------------------------------------------------------
#define T_NAME_CONSTANT "_Cn%ld"
#define T_LOCATE_CURSOR "_iqlocate_cursor((char *) %s, %d)"
#define T_FETCHSPEC_NAME "_FS%d"
#define T_FETCHSPEC "static _FetchSpec %s = { %s, %d, %d };\n"
#define T_CDCL "_iqcdcl(%s, (char *) %s, (char **) sqlcmdtxt, %s, %s, %d);\n"
#define T_DCLCUR "iec_dclcur((char *) %s, (char **) sqlcmdtxt, %d, %d, %d);\n"
#define T_CDDCL "_iqcddcl(%s, (char *) %s, %s, %d);\n"
#define T_DCOPEN "_iqdcopen(%s, %s, %s, %s, %d, %d);\n"
#define T_CFTCH "_iqcftch(%s, %s, %s, %s, &%s);\n"
#define T_CPUT "_iqcput(%s, %s, %s);\n"
#define T_CLOSE "_iqclose(%s);\n"
#define T_FLUSH "_iqflush(%s);\n"
#define T_FREE_STATIC "  _iqfree(%s);\n"
#define T_FREE_THREAD "  iec_free((char *) %s);\n"

// ---- Dynamic SQL ------------------------------------------------------------------
#define T_NPREP_FIRST "_iqnprep((char *) %s, "
#define T_NPREP_SECOND "%s);\n"
#define T_EXIMM "_iqeximm(%s);\n"
#define T_EXECUTE "_iqexecute(%s, %s, %s, %s, %s, %s, %s, %d);\n"
#define T_DESCRIBE_INTO "_iqdescribe(%s, &%s, (char *) 0);\n"
#define T_DESCRIBE_USING "_iqdescribe(%s, (struct sqlda **) 0, %s);\n"
#define T_ALLOC "_iqalloc(%s, %s);\n"
#define T_DEALLOC "_iqdealloc(%s);\n"
#define DEFAULT_MAX_ITEMS "100"

// ---- Descriptor items and diagnostics ----------------------------------------------
#define T_HTAB_STATIC "static struct hostvar_struct _SQhtab[] =\n"
#define T_HTAB_OPEN "{\n"
#define T_HTAB_END_ROW "{ 0, 0, 0, 0, 0 }\n"
#define T_HTAB_CLOSE "};\n"
#define T_HROW_HEAD "{ 0, %d, %d, "
#define T_HROW_QUALIFIER "0, %d },\n"
#define T_HROW_ZERO "0, 0 },\n"
#define T_HROW_LENGTH "%d, 0 },\n"
#define T_HROW_SIZEOF "sizeof(%s), 0 },\n"
#define T_HROW_LIT_TYPE "{ \"%s\", %d, 100, %d, 0},\n"
#define T_HROW_LIT_STRING "{ %s, %d, 100, %d, 0 },\n"
#define T_HROW_LIT_TIME "{ \"%s\", %d, %d, %d, %d },\n"
#define T_HROW_LIT_OTHER "{ \"%s\", %d, 100, %d, 0 },\n"
#define T_HROW_LIT_DEFAULT "{ \"%s\", %d, 100, %d, 0},\n"
#define T_HADDR_STRING "_SQhtab[%d].hostaddr = %s%s;\n"
#define T_HADDR_PAREN "_SQhtab[%d].hostaddr = %s(%s);\n"
#define T_HADDR_SCALAR "_SQhtab[%d].hostaddr = (char *)&%s;\n"
#define T_GETDESC "_iqgetdesc(%s, %s, _SQhtab, %d);\n"
#define T_SETDESC "_iqsetdesc(%s, %s, _SQhtab, %d);\n"
#define T_GETDIAG "_iqgetdiag(_SQhtab, %s);\n"
#define T_HTAB_THREAD "struct hostvar_struct _SQhtab[%d];\n"
#define T_HTAB_BYFILL_DESC "byfill((char *) &_SQhtab[0],(sizeof(struct hostvar_struct) * %d), 0);\n"
#define T_HTAB_BYFILL_DIAG "byfill((char *) &_SQhtab, (sizeof(struct hostvar_struct) * %d), 0);\n"
#define T_HBIND_HEAD "iec_hostbind(&_SQhtab[%d], %d, %d, "
#define T_HBIND_QUALIFIER "0, %d, 0);\n"
#define T_HBIND_LENGTH "0, %d, 0 );\n"
#define T_HBIND_SIZEOF "0, sizeof(%s), 0 );\n"
#define T_HBIND_ZERO "0, 0, 0);\n"
#define T_HBIND_DIAG_LENGTH "0, %d, 0);\n"
#define T_HBIND_DIAG_SIZEOF "0, sizeof(%s), 0);\n"
#define T_HBIND_LIT_TYPE "iec_hostbind(&_SQhtab[%d], %d, 100, 0, %d, \"%s\");\n"
#define T_HBIND_LIT_DATA_TIME "iec_hostbind(& _SQhtab[%d], %d, %d, %d, %d, \"%s\");\n"
#define T_HBIND_LIT_DATA_STRING "iec_hostbind(& _SQhtab[%d], %d, 100, 0, %d, %s);\n"
#define T_HBIND_LIT_DATA_OTHER "iec_hostbind(& _SQhtab[%d], %d, 100, 0, %d,\"%s\" );\n"
#define T_HBIND_LIT_NAME_TIME "iec_hostbind(& _SQhtab[%d], %d, %d, %d, %d, \"%s\" );\n"
#define T_HBIND_LIT_NAME_STRING "iec_hostbind(& _SQhtab[%d], %d, 100, 0, %d, %s );\n"
#define T_HBIND_LIT_OTHER "iec_hostbind(& _SQhtab[%d], %d, 100, 0, %d, \"%s\" );\n"
// clang-format on
