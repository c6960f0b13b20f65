/* Thread-safe style of dynamic.ec. PREPARE from a literal and from a host variable, EXECUTE IMMEDIATE,
 * EXECUTE with every combination of USING and INTO, DESCRIBE both ways,
 * ALLOCATE with and without WITH MAX, DEALLOCATE. */
#include <stddef.h>
EXEC SQL BEGIN DECLARE SECTION;
char stmt_text[200];
char descname[20];
int a;
char b[10];
double c;
int maxn;
EXEC SQL END DECLARE SECTION;
struct sqlda *in_da = NULL;
struct sqlda *out_da = NULL;

int main(void)
{
    EXEC SQL prepare q from 'insert into t values (?, ?)';
    EXEC SQL prepare :descname from :stmt_text;
    EXEC SQL execute immediate 'drop table t';
    EXEC SQL execute immediate :stmt_text;
    EXEC SQL execute q;
    EXEC SQL execute q into :c using :a, :b;
    EXEC SQL execute q using sql descriptor 'din';
    EXEC SQL execute q into sql descriptor 'dout' using sql descriptor :descname;
    EXEC SQL execute q into descriptor out_da using descriptor in_da;
    EXEC SQL execute q using :a, 'text';
    EXEC SQL describe q into out_da;
    EXEC SQL describe q using sql descriptor 'dout';
    EXEC SQL allocate descriptor 'din';
    EXEC SQL allocate descriptor 'dout' with max 5;
    EXEC SQL allocate descriptor :descname with max :maxn;
    EXEC SQL deallocate descriptor 'din';
    return 0;
}
