/* References whose levels do not fit their declarations, a union, a
 * structure that contains itself and a fixchar pointer used whole: each is
 * reported and the run writes no output file. */
EXEC SQL BEGIN DECLARE SECTION;
int n;
int *np;
int nums[3];
char **pp;
union u { int a; double b; } un;
struct node { int v; struct node *next; } head;
fixchar *fp;
EXEC SQL END DECLARE SECTION;

int main(void)
{
    EXEC SQL insert into t values (:nums);
    EXEC SQL insert into t values (:np);
    EXEC SQL insert into t values (:*n);
    EXEC SQL insert into t values (:pp);
    EXEC SQL insert into t values (:un);
    EXEC SQL insert into t values (:head);
    EXEC SQL select a into :fp from t;
    return 0;
}
