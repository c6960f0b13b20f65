/* An INTERVAL literal whose first field has a precision, as the column
 * type has it: DAY(3) TO DAY and HOUR(4) TO MINUTE. */
#include <stdio.h>
EXEC SQL include sqlca;
EXEC SQL include datetime;

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int n;
    interval hour(4) to minute iv;
    EXEC SQL END DECLARE SECTION;
    char buf[40];

    EXEC SQL database stores7;
    EXEC SQL select count(*) into :n from manufact where lead_time > interval (6) day(3) to day;
    printf("day(3) to day: %ld %d\n", (long) SQLCODE, n);
    EXEC SQL select interval (100:30) hour(4) to minute into :iv from state where code = 'CA';
    intoasc(&iv, buf);
    printf("hour(4) to minute: %ld [%s]\n", (long) SQLCODE, buf);
    return 0;
}
