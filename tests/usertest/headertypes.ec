/* The integer typedefs of the kit's headers as host types, as programs
 * written against the established interface declare them: a DATE read
 * into an int4 and given to the date calls, int2 for small numbers, mint
 * and mlong, in structures and as a parameter. */
#include <stdio.h>
EXEC SQL include sqlca;

EXEC SQL BEGIN DECLARE SECTION;
struct order_row {
    int4 num;
    int4 placed;
    int2 customer;
} o;
EXEC SQL END DECLARE SECTION;

static long orders_since(day)
EXEC SQL BEGIN DECLARE SECTION;
PARAMETER int4 day;
EXEC SQL END DECLARE SECTION;
{
    EXEC SQL BEGIN DECLARE SECTION;
    mlong n;
    EXEC SQL END DECLARE SECTION;
    EXEC SQL select count(*) into :n from orders where order_date >= :day;
    return (long) n;
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    mint first;
    int2 quantity;
    EXEC SQL END DECLARE SECTION;
    char text[20];
    int2 mdy[3];

    EXEC SQL database stores7;
    EXEC SQL select order_num, order_date, customer_num into :o.num, :o.placed, :o.customer
        from orders where order_num = 1001;
    rfmtdate(o.placed, "yyyy-mm-dd", text);
    rjulmdy(o.placed, mdy);
    printf("%ld  order %d of customer %d placed %s (month %d)\n", (long) SQLCODE, (int) o.num,
           (int) o.customer, text, (int) mdy[0]);
    printf("orders from 30 days later  %ld\n", orders_since(o.placed + 30));
    first = 1001;
    EXEC SQL select quantity into :quantity from items where order_num = :first and item_num = 1;
    printf("%ld  quantity %d\n", (long) SQLCODE, (int) quantity);
    return 0;
}
