/* A declare section never closed is reported at its BEGIN, not at the
 * end of the file; with -mserr the file name leads the line. */
int before;
EXEC SQL BEGIN DECLARE SECTION;
int n;
char name[20];

int main(void)
{
    return 0;
}
