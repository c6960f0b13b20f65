/* SET DESCRIPTOR with literal values: a string, a number and a DATETIME. */
#include <stdio.h>
EXEC SQL include sqlca;
int main(void) {
    EXEC SQL BEGIN DECLARE SECTION; char out[30]; int n; EXEC SQL END DECLARE SECTION;
    EXEC SQL allocate descriptor 'd' with max 3;
    EXEC SQL set descriptor 'd' COUNT = 3;
    EXEC SQL set descriptor 'd' VALUE 1 DATA = 'abc';
    EXEC SQL set descriptor 'd' VALUE 2 DATA = 42;
    EXEC SQL set descriptor 'd' VALUE 3 DATA = datetime (2024-05-17) year to day;
    EXEC SQL get descriptor 'd' VALUE 1 :out = DATA;
    printf("%ld [%s]\n", (long) SQLCODE, out);
    EXEC SQL get descriptor 'd' VALUE 2 :n = DATA;
    printf("%ld %d\n", (long) SQLCODE, n);
    EXEC SQL get descriptor 'd' VALUE 3 :out = DATA;
    printf("%ld [%s]\n", (long) SQLCODE, out);
    EXEC SQL get descriptor 'd' :n = COUNT;
    printf("%ld count %d\n", (long) SQLCODE, n);
    return 0;
}
