/* A void pointer is written back, but it is no host variable. */
EXEC SQL BEGIN DECLARE SECTION;
void *handle;
struct { int n; void *next; } node;
EXEC SQL END DECLARE SECTION;

void g(void)
{
    $select a into :node from t;
    $select a into :handle from t;
}
