/* Statement forms the database still refuses: ALTER TABLE with a
 * parenthesised ADD list, and an OUTER table in a join. */
#include <stdio.h>
EXEC SQL include sqlca;

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int n;
    EXEC SQL END DECLARE SECTION;

    EXEC SQL database stores7;
    EXEC SQL alter table orders add (checked char(1), batch integer);
    printf("alter add list: %ld\n", (long) SQLCODE);
    EXEC SQL select count(*) into :n from customer c, outer orders o
        where c.customer_num = o.customer_num;
    printf("outer join: %ld %d\n", (long) SQLCODE, n);
    return 0;
}
