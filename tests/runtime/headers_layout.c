/* The layouts and numbers programs compiled against these headers rely on:
 * compiled and run, it prints every mismatch and exits 1 if there was one. */
#include <stdio.h>
#include <stddef.h>
#include <sqlhdr.h>
#include <sqlstype.h>

/* Checks header sizes, member offsets and constants against fixed numbers. EXPECT passes an
   expression's text and value to expect, which counts mismatches here and lets main go on, so one
   run shows them all. */
static int failures;

/* Both values arrive as long, so one format serves sizes, offsets and constants. */
static void expect(const char *what, long got, long want)
{
    if (got != want) {
        printf("%s: %ld, expected %ld\n", what, got, want);
        failures++;
    }
}

/* #e keeps the expression as written, so a failure prints SQLCHAR rather than its value. */
#define EXPECT(e, v) expect(#e, (long) (e), (long) (v))

int main(void)
{
    EXPECT(sizeof(int2), 2);
    EXPECT(sizeof(int4), 4);
    EXPECT(sizeof(mint), sizeof(int));
    /* long differs in size between platforms, so mlong is compared with it and not with a number. */
    EXPECT(sizeof(mlong), sizeof(long));

    /* Each offset also fixes the room before it: sqlerrm runs from 4 to 76, 72 bytes, and sqlerrd
       from 84 to 108, 24 bytes. */
    EXPECT(offsetof(struct sqlca_s, sqlcode), 0);
    EXPECT(offsetof(struct sqlca_s, sqlerrm), 4);
    EXPECT(offsetof(struct sqlca_s, sqlerrp), 76);
    EXPECT(offsetof(struct sqlca_s, sqlerrd), 84);
    EXPECT(offsetof(struct sqlca_s, sqlwarn), 108);
    EXPECT(offsetof(struct sqlca_s, sqlstate), 116);
    EXPECT(sizeof(sqlca.sqlwarn), 8);
    EXPECT(sizeof(SQLSTATE), 6);

    EXPECT(SQLCHAR, 0);
    EXPECT(SQLSMINT, 1);
    EXPECT(SQLINT, 2);
    EXPECT(SQLFLOAT, 3);
    EXPECT(SQLSMFLOAT, 4);
    EXPECT(SQLDECIMAL, 5);
    EXPECT(SQLSERIAL, 6);
    EXPECT(SQLDATE, 7);
    EXPECT(SQLMONEY, 8);
    EXPECT(SQLNULL, 9);
    EXPECT(SQLDTIME, 10);
    EXPECT(SQLBYTES, 11);
    EXPECT(SQLTEXT, 12);
    EXPECT(SQLVCHAR, 13);
    EXPECT(SQLINTERVAL, 14);
    EXPECT(SQLNCHAR, 15);
    EXPECT(SQLNVCHAR, 16);
    /* The mask keeps the low byte and SQLNONULL is the bit above it: SQLINT with the flag is
       0x102, and masking gives 2 again. */
    EXPECT(SQLTYPE, 0xFF);
    EXPECT(SQLNONULL, 0x100);
    EXPECT(CCHARTYPE, 100);
    EXPECT(CSHORTTYPE, 101);
    EXPECT(CINTTYPE, 102);
    EXPECT(CLONGTYPE, 103);
    EXPECT(CFLOATTYPE, 104);
    EXPECT(CDOUBLETYPE, 105);
    EXPECT(CDECIMALTYPE, 107);
    EXPECT(CFIXCHARTYPE, 108);
    EXPECT(CSTRINGTYPE, 109);
    EXPECT(CDATETYPE, 110);
    EXPECT(CMONEYTYPE, 111);
    EXPECT(CDTIMETYPE, 112);
    EXPECT(CLOCATORTYPE, 113);
    EXPECT(CVCHARTYPE, 114);
    EXPECT(CINVTYPE, 115);
    EXPECT(CFILETYPE, 116);

    /* The nine members the preprocessor's initializers fill, in order. */
    {
        /* Different nonzero values reveal swapped members: 101 must land in sqltype and 102 in
           sqlitype. */
        struct sqlvar_struct v = {101, 2052, 0, 0, 0, 0, 102, 4, 0};
        EXPECT(v.sqltype, 101);
        EXPECT(v.sqllen, 2052);
        EXPECT(v.sqlitype, 102);
        EXPECT(v.sqlilen, 4);
        EXPECT(sizeof(v.sqltype), sizeof(short));
        EXPECT(sizeof(v.sqllen), 4);
        /* Pointer sizes vary by platform, so only the order of these members is checked, each
           comparison yielding 1. */
        EXPECT(offsetof(struct sqlvar_struct, sqldata) < offsetof(struct sqlvar_struct, sqlind), 1);
        EXPECT(offsetof(struct sqlvar_struct, sqlind) < offsetof(struct sqlvar_struct, sqlname), 1);
        EXPECT(offsetof(struct sqlvar_struct, sqlname) < offsetof(struct sqlvar_struct, sqlformat), 1);
        EXPECT(offsetof(struct sqlvar_struct, sqlformat) < offsetof(struct sqlvar_struct, sqlitype), 1);
        EXPECT(offsetof(struct sqlvar_struct, sqlilen) < offsetof(struct sqlvar_struct, sqlidata), 1);
    }
    {
        /* desc_name needs its own braces, being an array between sqlvar and desc_occ. */
        struct sqlda d = {1, 0, {0}, 1, 0, 0};
        EXPECT(d.sqld, 1);
        EXPECT(d.desc_occ, 1);
        EXPECT(sizeof(d.desc_name), 19);
        EXPECT(offsetof(struct sqlda, sqlvar) < offsetof(struct sqlda, desc_name), 1);
        EXPECT(offsetof(struct sqlda, desc_occ) < offsetof(struct sqlda, desc_next), 1);
        EXPECT(offsetof(struct sqlda, desc_next) < offsetof(struct sqlda, reserved), 1);
    }

    EXPECT(LOCMEMORY, 1);
    EXPECT(LOCFILE, 2);
    EXPECT(LOCFNAME, 3);
    EXPECT(LOCUSER, 4);

    EXPECT(SQ_DATABASE, 1);
    EXPECT(SQ_SELECT, 2);
    EXPECT(SQ_INSERT, 6);
    EXPECT(SQ_CLSDB, 31);
    EXPECT(SQ_BEGWORK, 34);
    EXPECT(SQ_CREVIEW, 40);
    EXPECT(SQ_CTEMP, 45);
    EXPECT(SQ_EXECPROC, 56);

    /* The count is reduced to 0 or 1, since an exit status may keep only its low byte and 256
       failures would read as success. */
    return failures ? 1 : 0;
}
