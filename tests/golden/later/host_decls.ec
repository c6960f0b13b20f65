/* Host declarations of later C: qualifiers anywhere, sign words, long long,
   enum, void pointers, prototypes, PARAMETER in either order with const,
   and the host types int8, bigint, boolean and lvarchar with their codes. */
EXEC SQL BEGIN DECLARE SECTION;
const char *name;
char * const fixed = 0;
char const *other;
volatile int ticks;
const volatile long stamp;
unsigned n1;
unsigned int n2;
signed char sc;
unsigned short us;
short int si;
long int li;
unsigned long ul;
long long ll;
unsigned long long ull;
long long int lli;
int8 big;
bigint big2;
boolean flag;
lvarchar note[200];
enum color { red, green = 2, blue } hue;
enum color shade;
void *handle;
int lookup(const char *key, int n);
void reset(void);
typedef long counter_t;
counter_t hits;
struct rec { const char *label; void *extra; int8 total; } r;
EXEC SQL END DECLARE SECTION;

int f(p, q)
EXEC SQL BEGIN DECLARE SECTION;
PARAMETER const char *p;
const PARAMETER int q;
EXEC SQL END DECLARE SECTION;
{
    EXEC SQL select a, b, c, d, e, g into :big, :flag, :note, :hue, :hits, :r.total from t
        where x = :name and y = :p and z = :q and w = :big2 and v = :ll and u = :n1;
    return 0;
}
