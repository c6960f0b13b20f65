/* Thread-safe style: a union and a fixchar pointer used whole stop the bind
 * calls of their statement; the errors are reported and no output file is
 * written. */
EXEC SQL BEGIN DECLARE SECTION;
int n;
union u { int a; double b; } un;
fixchar *fp;
EXEC SQL END DECLARE SECTION;

int main(void)
{
    EXEC SQL insert into t values (:un, :n);
    EXEC SQL select a, b into :fp, :n from t;
    return 0;
}
