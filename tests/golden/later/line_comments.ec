/* C99 comments: wherever a C comment may stand, "//" comments to the end
   of the line; a statement commented out that way is not translated. */
#include <stdio.h>
// A C99 comment with an apostrophe: don't worry
// EXEC SQL CLOSE DATABASE;
// $include nothing_here;
EXEC SQL include sqlca;
EXEC SQL BEGIN DECLARE SECTION;
int n; // the count, isn't it
char name[20]; // the name
EXEC SQL END DECLARE SECTION;

int main(void)
{
    int x = 1; // x's value { not a brace
    EXEC SQL select count(*) // count it's rows
        into :n from customer // the table
        where customer_num > 0; // done, it's over
    EXEC SQL close database; // closed
    // EXEC SQL drop table customer;
    printf("%d %d\n", x, n); /* a classic one */ // and a new one
    return 0;
}
