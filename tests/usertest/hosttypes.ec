/* Host declarations as programs write them today: const and volatile,
 * unsigned and long long, enum, void pointers, prototypes, PARAMETER with
 * const, typedefs, and the host types int8, bigint, boolean and lvarchar,
 * round trips through a table of the later column types. */
#include <stdio.h>
#include <string.h>
EXEC SQL include sqlca;

EXEC SQL BEGIN DECLARE SECTION;
typedef long long counter_t;
enum state { idle, busy = 5, done } phase;
struct row {
    int8 id;
    bigint total;
    boolean ok;
    lvarchar note[300];
    void *owner;
} r;
int report(const char *what, long n);
EXEC SQL END DECLARE SECTION;

int report(const char *what, long n)
{
    printf("%-22s %5ld  %ld\n", what, (long) SQLCODE, n);
    return 0;
}

static long count_over(limit)
EXEC SQL BEGIN DECLARE SECTION;
const PARAMETER long long limit;
EXEC SQL END DECLARE SECTION;
{
    EXEC SQL BEGIN DECLARE SECTION;
    unsigned int n;
    EXEC SQL END DECLARE SECTION;
    EXEC SQL select count(*) into :n from wide where total > :limit;
    return (long) n;
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    const char *label = "first row";
    char * const fixed = "second row";
    volatile short tag = 7;
    unsigned long seen;
    long long int big = 9000000000LL;
    counter_t back;
    boolean flag;
    char flagtext[2];
    char note_back[301];
    EXEC SQL END DECLARE SECTION;

    r.owner = &r;
    EXEC SQL database stores7;
    EXEC SQL create table wide (id int8, total bigint, ok boolean, note lvarchar(300),
        tag smallint, phase int);
    report("create", 0);

    r.id = 1;
    r.total = big;
    r.ok = 1;
    strcpy(r.note, label);
    phase = busy;
    EXEC SQL insert into wide values (:r.id, :r.total, :r.ok, :r.note, :tag, :phase);
    report("insert struct members", sqlca.sqlerrd[2]);
    r.id = 2;
    r.total = -big;
    r.ok = 0;
    EXEC SQL insert into wide values (:r.id, :r.total, :r.ok, :fixed, :tag, :phase);
    report("insert const pointer", sqlca.sqlerrd[2]);
    EXEC SQL insert into wide values (3, 12, 'T', 'literal', 1, 0);
    report("insert literals", sqlca.sqlerrd[2]);

    memset(r.note, 'x', sizeof r.note);
    EXEC SQL select total, ok, note, note into :back, :flag, :r.note, :note_back from wide
        where id = 1;
    report("bigint back", (long) (back / 1000));
    printf("  flag %d lvarchar '%s' char %d\n", flag, r.note, (int) strlen(note_back));
    EXEC SQL select ok into :flagtext from wide where id = 3;
    report("boolean as text", 0);
    printf("  '%s'\n", flagtext);
    EXEC SQL select count(*) into :seen from wide where ok = 't';
    report("true rows", (long) seen);
    EXEC SQL select phase into :phase from wide where id = 2;
    report("enum back", (long) phase);
    report("over a limit", count_over(100LL));
    EXEC SQL insert into wide (id, ok) values (4, 'maybe');
    report("boolean refused", 0);
    EXEC SQL drop table wide;
    return 0;
}
