/*
 * sqlda.h - binding rows and their lists.
 *
 * A struct sqlvar_struct row tells the runtime where one host variable lives
 * and what it is: its host type code and length, its address, and the type,
 * length and address of its indicator. The preprocessor writes the rows as
 * nine initializer values in this order: type, length, data address, three
 * further pointers (0), indicator type, indicator length, indicator address.
 * A struct sqlda is a counted list of rows; DESCRIBE also fills sqlname for
 * each column and the program frees such a list with sqlda_free.
 */
#ifndef SQLRUN_SQLDA_H
#define SQLRUN_SQLDA_H

#ifdef __cplusplus
extern "C" {
#endif

struct sqlvar_struct {
    int sqltype;     /* host type code (or column type code after DESCRIBE) */
    int sqllen;      /* length, or the qualifier of a datetime or interval */
    char* sqldata;   /* address of the host variable */
    short* sqlind;   /* a short indicator the program may point to instead */
    char* sqlname;   /* column name after DESCRIBE */
    char* sqlformat; /* reserved */
    int sqlitype;    /* indicator host type code; 0 when there is none */
    int sqlilen;     /* indicator length */
    char* sqlidata;  /* address of the indicator */
};

struct sqlda {
    short sqld;                   /* number of rows in sqlvar */
    struct sqlvar_struct* sqlvar; /* the rows */
    char desc_name[19];           /* name of a descriptor this list belongs to */
    short desc_occ;               /* rows the list has room for */
    struct sqlda* desc_next;      /* reserved, 0 */
};

/* Frees a list the runtime allocated (DESCRIBE). */
void sqlda_free(struct sqlda* list);

#ifdef __cplusplus
}
#endif

#endif
