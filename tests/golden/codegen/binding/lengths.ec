/* Length values and address prefixes that depend on more than the
 * declaration in front of the reference: lengths found through typedef
 * base entries, datetime and interval indicators (0 in a static row, the
 * qualifier in a bind call), a dereferenced char pointer (one fixchar
 * character), members of a structure array element, and PARAMETER
 * variables without a length, whose 0 is passed as it stands. */
EXEC SQL BEGIN DECLARE SECTION;
typedef char name_t[20];
typedef name_t label_t;
typedef int num_t;
struct pair { int a; char b[4]; };
name_t nm;
label_t lb;
num_t k;
datetime year to day when_ind;
interval hour to minute span_ind;
char *cp;
int *ip;
string *sp;
struct pair rows[3];
EXEC SQL END DECLARE SECTION;

int store(ps, pn)
EXEC SQL BEGIN DECLARE SECTION;
PARAMETER char ps[];
PARAMETER int pn;
EXEC SQL END DECLARE SECTION;
{
    EXEC SQL insert into t values (:ps, :pn);
    EXEC SQL select a into :ps from t;
    return 0;
}

int main(void)
{
    EXEC SQL select a, b, c into :nm indicator :when_ind, :lb :span_ind, :k from t
        where d = :*cp and e = :*ip and f = :sp;
    EXEC SQL insert into t values (:rows[1], :sp);
    return 0;
}
