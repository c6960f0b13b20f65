$define N 10;
EXEC SQL define SQUARE N*N;
$define EMPTY;
$define N 12;
#define EMPTY
EMPTY int a[N];
int b[SQUARE];
int count_N = 1; /* N in a comment stays */
#define LIMIT N
char *s = "N in a string stays";
