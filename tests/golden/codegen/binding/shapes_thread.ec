/* Thread-safe style of shapes.ec. One row (or bind call) per item: structures flattened in declaration
 * order, through a pointer with "->", nested structures, typedefs,
 * indicators, array elements, and every family of host type.
 *
 * A single char: the reference list turns it into fixchar of length 1 and
 * the address rule then gives the prefix "&" (the algorithm, chosen over the
 * "(char *) &" of the edge-case list; both give the same address and
 * compile). A char pointer without a length: not fully dereferenced, so the
 * length is 0 and, in the output list, warning -33208 (the algorithm; the
 * sizeof of a pointer would be the pointer's size, not the text's). */
EXEC SQL BEGIN DECLARE SECTION;
struct addr {
    char street[30];
    char city[20];
};
struct cust {
    int num;
    char name[16];
    struct addr where;
    double balance;
};
typedef struct {
    short code;
    char label[10];
} tag_t;
struct cust c;
struct cust *cp;
tag_t tag;
char one;
char *text;
char names[5][20];
fixchar fix[8];
string str[12];
varchar vc[40];
decimal(8,2) amount;
money cost;
date due;
datetime year to day stamp;
interval day(3) to second span;
long serial;
float ratio;
short ind;
int ids[4];
EXEC SQL END DECLARE SECTION;

int main(void)
{
    EXEC SQL insert into cust values (:c);
    EXEC SQL insert into cust values (:cp);
    EXEC SQL insert into cust values (:*cp);
    EXEC SQL insert into tags values (:tag, :one, :names[2], :fix, :str, :vc);
    EXEC SQL insert into money values (:amount :ind, :cost, :due, :stamp, :span,
        :serial, :ratio, :ids[1]);
    EXEC SQL select street, name into :text, :c.name from cust where num = :c.num;
    return 0;
}
