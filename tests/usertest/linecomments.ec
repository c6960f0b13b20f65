/* C99 comments in a program: in C code, in a declare section, after a
 * statement's ";" and inside a statement. A statement commented out with
 * "//" does not run. */
#include <stdio.h>
EXEC SQL include sqlca; // the status record

// The state count doesn't change: the DELETE below is commented out.
int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int n; // rows, isn't it
    char code[3]; // a state's code
    EXEC SQL END DECLARE SECTION;

    EXEC SQL database stores7; // open it
    // EXEC SQL delete from state;
    EXEC SQL select count(*) // every row's counted
        into :n from state; // done
    printf("states %d\n", n);
    EXEC SQL select code into :code from state // the first one
        where code = 'CA'; // it's California
    printf("code %s %ld\n", code, (long) SQLCODE);
    return 0;
}
