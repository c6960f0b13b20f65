/* Under -xopen the items ILENGTH, ITYPE and IDATA draw a warning, and the
 * descriptor calls pass 1 as their last argument. */
EXEC SQL BEGIN DECLARE SECTION;
int n;
char buf[30];
EXEC SQL END DECLARE SECTION;

int main(void)
{
    EXEC SQL get descriptor 'd' value 1 :n = ITYPE, :n = ILENGTH, :buf = IDATA;
    return 0;
}
