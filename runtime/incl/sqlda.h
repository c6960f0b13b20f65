/*
 * sqlda.h - binding rows and their lists.
 *
 * A struct sqlvar_struct row tells the runtime where one value lives and
 * what it is: its type code (a host code of sqltypes.h, or a column code
 * after DESCRIBE) and length, its address, and the type, length and address
 * of its indicator. The preprocessor writes the rows as nine initializer
 * values in this order. A struct sqlda is a counted list of rows. DESCRIBE
 * ... INTO allocates the list, its rows and their names as one block that
 * the program releases with free().
 */
#ifndef SQLRUN_SQLDA_H
#define SQLRUN_SQLDA_H

#include "sqltypes.h"

#ifdef __cplusplus
extern "C" {
#endif

struct sqlvar_struct {
    short sqltype;   /* type code */
    int4 sqllen;     /* length, or the qualifier of a datetime or interval */
    char *sqldata;   /* address of the value */
    short *sqlind;   /* address of a short indicator (-1 for NULL) */
    char *sqlname;   /* column name after DESCRIBE */
    char *sqlformat; /* reserved */
    short sqlitype;  /* indicator type code; 0 when sqlidata is unused */
    short sqlilen;   /* indicator length */
    char *sqlidata;  /* address of an indicator of type sqlitype */
};

struct sqlda {
    short sqld;                   /* number of rows in sqlvar */
    struct sqlvar_struct *sqlvar; /* the rows */
    char desc_name[19];           /* name of a descriptor this list belongs to */
    short desc_occ;               /* rows the list has room for */
    struct sqlda *desc_next;      /* reserved, 0 */
    void *reserved;               /* reserved, 0 */
};

#ifdef __cplusplus
}
#endif

#endif
