/* DESCRIBE of the later column types: INT8 and BIGINT, SERIAL8, BOOLEAN and
 * LVARCHAR report their own codes and lengths. */
#include <stdio.h>
#include <stdlib.h>
EXEC SQL include sqlca;
EXEC SQL include sqlda;

int main(void)
{
    struct sqlda *cols;
    int k;
    EXEC SQL database stores7;
    EXEC SQL create table later (id serial8, big int8, wide bigint, ok boolean,
        note lvarchar(300));
    EXEC SQL prepare q from 'select id, big, wide, ok, note from later';
    EXEC SQL describe q into cols;
    printf("describe %ld %d\n", (long) SQLCODE, cols->sqld);
    for (k = 0; k < cols->sqld; k++)
        printf("  %s %d %d\n", cols->sqlvar[k].sqlname, cols->sqlvar[k].sqltype & 0xff,
               cols->sqlvar[k].sqllen);
    free(cols);
    EXEC SQL free q;
    EXEC SQL drop table later;
    return 0;
}
