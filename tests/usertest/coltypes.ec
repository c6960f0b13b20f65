/* Values must fit their columns: text into DATE and SMALLINT columns is
 * converted or refused, numbers out of a column's range are refused, a
 * DECIMAL(8,2) keeps two places, and arithmetic errors in SQL are errors. */
#include <stdio.h>
#include <string.h>
EXEC SQL include sqlca;
EXEC SQL include decimal;

/* The text of a decimal with right digits after the point (-1: all it
 * has), NUL-terminated in size bytes. */
static int dec_text(dec_t *d, char *buf, int size, int right)
{
    int n, rc = dectoasc(d, buf, size - 1, right);
    for (n = size - 1; n > 0 && buf[n - 1] == ' '; n--)
        ;
    buf[n] = '\0';
    return rc;
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    char txt[20], back[40];
    long big, d = 0;
    int n;
    dec_t amount;
    EXEC SQL END DECLARE SECTION;

    EXEC SQL database stores7;
    strcpy(txt, "07/04/2024");
    EXEC SQL update orders set paid_date = :txt where order_num = 1003;
    EXEC SQL select paid_date into :d from orders where order_num = 1003;
    rdatestr((int4) d, back);
    printf("date from text: %ld [%s]\n", (long) SQLCODE, back);
    strcpy(txt, "not a date");
    EXEC SQL update orders set paid_date = :txt where order_num = 1004;
    printf("bad date text: %ld\n", (long) SQLCODE);
    strcpy(txt, "12x");
    EXEC SQL update items set quantity = :txt where order_num = 1001;
    printf("bad number text: %ld\n", (long) SQLCODE);
    big = 100000;
    EXEC SQL update items set quantity = :big where order_num = 1001;
    printf("smallint out of range: %ld\n", (long) SQLCODE);
    deccvasc("2.675", (int) strlen("2.675"), &amount);
    EXEC SQL update orders set ship_weight = :amount where order_num = 1001;
    EXEC SQL select ship_weight into :amount from orders where order_num = 1001;
    dec_text(&amount, back, (int) sizeof(back), -1);
    printf("decimal(8,2) keeps: [%s]\n", back);
    EXEC SQL select 1 / 0 into :n from state where code = 'CA';
    printf("division by zero: %ld\n", (long) SQLCODE);
    EXEC SQL select 'abc' + 1 into :n from state where code = 'CA';
    printf("text plus number: %ld\n", (long) SQLCODE);
    return 0;
}
