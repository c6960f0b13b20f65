/* Declaration errors: each is reported with its name and nothing crashes. */
EXEC SQL BEGIN DECLARE SECTION;
int n200_xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx;
int fine;
struct dup { int a; long a; } d1;
struct self { int n; struct self inner; } s1;
struct self { int m; } s2;
typedef int count_t;
typedef long count_t;
unknown_t u;
decimal(40) big;
money(4,6) odd;
datetime year to fraction(7) frac;
interval year to day bad_iv;
int fine;
EXEC SQL END DECLARE SECTION;

void f(int x)
{
    EXEC SQL BEGIN DECLARE SECTION;
    PARAMETER int late;
    EXEC SQL END DECLARE SECTION;
}
}
