/* Every host type, storage class and declarator shape, written back as C. */
#define NAMES 4
EXEC SQL BEGIN DECLARE SECTION;
char c, line[80], *cp, table[5][20];
extern char open[];
short s1;
short int s2;
long l1;
long int l2;
int i, *ip, grid[2*(3+1)][10/3];
float f;
double dbl;
fixchar code[(8)];
string name[NAMES + 1];
varchar vc[255];
date born;
decimal dc1;
decimal(8) dc2;
decimal(8,2) dc3;
dec_t dc4;
money m1;
money(12,4) m2;
datetime dt;
dtime_t dt2;
interval iv;
intrvl_t iv2;
locator blob;
loc_t blob2;
static int counter;
extern long total;
const int fixed = 3;
volatile long ticks;
int x = 1, y = 2, z;
char *greeting = "a, b; c";
EXEC SQL END DECLARE SECTION;

$ int single;
$ char one[2], two;

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    register short reg = 0;
    auto char local[3][4];
    EXEC SQL END DECLARE SECTION;
    (void) local;
    return reg + counter + fixed + single + (int) sizeof line + (int) sizeof code;
}
