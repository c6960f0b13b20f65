/* A declaration that lost its ";" takes the next one with it: the syntax
 * error is reported where it is found, and each statement below reports the
 * first lost name it uses, then recovers at its ";" without further
 * messages. */
EXEC SQL BEGIN DECLARE SECTION;
int n
char name[20];
int k;
EXEC SQL END DECLARE SECTION;

void f(void)
{
    EXEC SQL SELECT a, b INTO :n, :name FROM t WHERE c = :n;
    EXEC SQL INSERT INTO t VALUES (:n, :name);
    EXEC SQL UPDATE t SET b = :name WHERE a = :n;
    EXEC SQL SELECT a INTO :k.x FROM t;
    EXEC SQL SELECT a INTO :k FROM t;
}
