/* Datetime arithmetic in SQL: the difference of two DATETIME columns is an
 * INTERVAL, and a DATETIME plus an INTERVAL host variable is a DATETIME. */
#include <stdio.h>
EXEC SQL include sqlca;
EXEC SQL include datetime;

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    interval day to minute took;
    interval hour to minute extra;
    datetime year to minute later;
    EXEC SQL END DECLARE SECTION;
    char buf[40];

    EXEC SQL database stores7;
    EXEC SQL select res_dtime - call_dtime into :took from cust_calls
        where customer_num = 106;
    intoasc(&took, buf);
    printf("took: %ld [%s]\n", (long) SQLCODE, buf);

    incvasc("1:30", &extra);
    EXEC SQL select call_dtime + :extra into :later from cust_calls where customer_num = 106;
    dttoasc(&later, buf);
    printf("later: %ld [%s]\n", (long) SQLCODE, buf);
    return 0;
}
