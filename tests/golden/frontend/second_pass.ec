#include <stdio.h>
EXEC SQL begin declare section;
int n; /* count */
char name[20];
EXEC SQL end declare section;
int main(void)
{
    EXEC SQL declare a cursor for select n from t;
    EXEC SQL declare b cursor for select n from t;
    EXEC SQL declare C cursor for select n from t;
    EXEC SQL open c; n = 1;
    EXEC SQL close A;
    return 0;
}
