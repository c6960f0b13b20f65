/* A structure that contains itself through a pointer is reported once per
 * reference, by the reference as written, with no warnings about the members
 * the binding would have walked through. */
EXEC SQL BEGIN DECLARE SECTION;
struct node { int v; struct node *next; } head;
EXEC SQL END DECLARE SECTION;

void f(void)
{
    EXEC SQL SELECT a INTO :head FROM t;
    EXEC SQL DELETE FROM t WHERE b = :head;
}
