/*
 * sqlstype.h - statement kinds.
 *
 * After DESCRIBE, sqlca.sqlerrd[0] holds the kind of the described statement;
 * these are the codes.
 */
#ifndef SQLRUN_SQLSTYPE_H
#define SQLRUN_SQLSTYPE_H

#define STMT_SELECT 0 /* a statement that returns rows */
#define STMT_INSERT 1
#define STMT_UPDATE 2
#define STMT_DELETE 3
#define STMT_DDL 4 /* CREATE, DROP, ALTER of tables, views, indexes */
#define STMT_DATABASE 5
#define STMT_TRANSACTION 6
#define STMT_PROCEDURE 7 /* EXECUTE PROCEDURE */
#define STMT_OTHER 8

#endif
