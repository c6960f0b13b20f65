/* A misspelled BEGIN or END of a declare section draws its syntax error
 * alone: the section still opens and closes, so the END after it and the
 * variables declared inside draw nothing more. */
EXEC SQL BEGIN DECLAR SECTION;
int n;
EXEC SQL END DECLARE SECTION;
$begin declare section;
int k;
$end declare secton;

void f(void)
{
    EXEC SQL SELECT a INTO :n FROM t WHERE b = :k;
    EXEC SQL BEGIN WORK;
}
