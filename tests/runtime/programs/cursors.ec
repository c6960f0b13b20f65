/* Scroll cursors in every orientation, insert cursors with PUT, FLUSH and
 * CLOSE, and cursors named by a host variable. */
#include <stdio.h>
#include <string.h>
EXEC SQL include sqlca;

static void show(const char *what)
{
    printf("%-24s %ld rows=%ld\n", what, (long) SQLCODE, (long) sqlca.sqlerrd[2]);
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int n, pos, count;
    char name[12];
    char cname[20];
    EXEC SQL END DECLARE SECTION;

    EXEC SQL create database curs;
    EXEC SQL create table t (n integer, name char(10));

    /* An insert cursor holds its rows until FLUSH or CLOSE. */
    EXEC SQL declare ins cursor for insert into t values (:n, :name);
    EXEC SQL open ins;
    show("open insert cursor");
    for (n = 1; n <= 3; n++) {
        sprintf(name, "r%d", n);
        EXEC SQL put ins;
    }
    show("put three");
    EXEC SQL select count(*) into :count from t;
    printf("rows before flush: %d\n", count);
    EXEC SQL flush ins;
    show("flush");
    for (n = 4; n <= 10; n++) {
        sprintf(name, "r%d", n);
        EXEC SQL put ins;
    }
    EXEC SQL close ins;
    show("close writes the rest");
    EXEC SQL put ins;
    show("put after close");
    EXEC SQL select count(*) into :count from t;
    printf("rows after close: %d\n", count);

    /* A scroll cursor moves every way. */
    EXEC SQL declare sc scroll cursor for select n, name from t order by n;
    EXEC SQL open sc;
    EXEC SQL fetch last sc into :n, :name;
    printf("last %d [%s]\n", n, name);
    EXEC SQL fetch first sc into :n, :name;
    printf("first %d\n", n);
    EXEC SQL fetch next sc into :n, :name;
    printf("next %d\n", n);
    EXEC SQL fetch absolute 7 sc into :n, :name;
    printf("absolute 7: %d\n", n);
    EXEC SQL fetch relative -2 sc into :n, :name;
    printf("relative -2: %d\n", n);
    EXEC SQL fetch prior sc into :n, :name;
    printf("prior: %d\n", n);
    EXEC SQL fetch current sc into :n, :name;
    printf("current: %d\n", n);
    pos = 9;
    EXEC SQL fetch absolute :pos sc into :n, :name;
    printf("absolute host 9: %d\n", n);
    EXEC SQL fetch absolute 11 sc into :n, :name;
    show("absolute past the end");
    EXEC SQL fetch prior sc into :n, :name;
    printf("prior from past the end: %d\n", n);
    EXEC SQL fetch relative -20 sc into :n, :name;
    show("before the first");
    EXEC SQL fetch next sc into :n, :name;
    printf("next from before the first: %d\n", n);
    EXEC SQL close sc;

    /* By row identifier: the cursor's row of that table row, wherever it
     * lies in the cursor's order; moving on goes from there. */
    EXEC SQL declare byid scroll cursor for select n, name from t order by n desc;
    EXEC SQL open byid;
    EXEC SQL fetch rowid = 3 byid into :n, :name;
    printf("rowid 3: %d\n", n);
    EXEC SQL fetch next byid into :n, :name;
    printf("next after rowid 3: %d\n", n);
    pos = 8;
    EXEC SQL fetch rowid = :pos byid into :n, :name;
    printf("rowid host 8: %d\n", n);
    EXEC SQL fetch rowid = 99 byid into :n, :name;
    show("rowid not in the cursor");
    EXEC SQL fetch current byid into :n, :name;
    printf("current stays: %d\n", n);
    /* The KEY forms are not for SQLite. */
    EXEC SQL fetch key = :pos byid into :n, :name;
    printf("by key %ld: %s\n", (long) SQLCODE, sqlca.sqlerrm);
    EXEC SQL close byid;

    /* Only a scroll cursor moves backwards. */
    EXEC SQL declare fw cursor for select n from t order by n;
    EXEC SQL open fw;
    EXEC SQL fetch prior fw into :n;
    show("prior on forward cursor");
    EXEC SQL close fw;

    /* UPDATE and DELETE WHERE CURRENT OF a cursor FOR UPDATE. */
    EXEC SQL declare up cursor for select n, name from t where n <= 4 order by n for update of name;
    EXEC SQL update t set name = 'none' where current of up;
    show("current of unopened");
    EXEC SQL open up;
    for (;;) {
        EXEC SQL fetch up into :n, :name;
        if (SQLCODE != 0)
            break;
        if (n % 2 == 0)
            EXEC SQL update t set name = 'even' where current of up;
        else
            EXEC SQL delete from t where current of up;
    }
    show("update past the end");
    EXEC SQL update t set name = 'none' where current of up;
    show("current of after end");
    EXEC SQL close up;
    EXEC SQL declare left cursor for select n, name from t where n <= 5 order by n;
    EXEC SQL open left;
    for (;;) {
        EXEC SQL fetch left into :n, :name;
        if (SQLCODE != 0)
            break;
        printf("  after: %d [%s]\n", n, name);
    }
    EXEC SQL close left;

    /* A cursor named by a host variable: the name may change. */
    strcpy(cname, "low");
    EXEC SQL declare :cname cursor for select n from t where n < 3 order by n;
    strcpy(cname, "high");
    EXEC SQL declare :cname cursor for select n from t where n > 8 order by n;
    strcpy(cname, "low");
    EXEC SQL open :cname;
    EXEC SQL fetch :cname into :n;
    printf("low first %d\n", n);
    strcpy(cname, "high");
    EXEC SQL open :cname;
    EXEC SQL fetch :cname into :n;
    printf("high first %d\n", n);
    strcpy(cname, "HIGH ");
    EXEC SQL fetch :cname into :n;
    printf("HIGH next %d\n", n);

    /* An open cursor keeps the values it was opened with, whatever the
     * program does to its host variables between the fetches. */
    strcpy(name, "r6");
    EXEC SQL declare big cursor for select n from t where name >= :name;
    EXEC SQL open big;
    EXEC SQL fetch big into :n;
    printf("names from r6: %d", n);
    strcpy(name, "zz");
    EXEC SQL fetch big into :n;
    printf(" then %ld %d\n", (long) SQLCODE, n);
    EXEC SQL close big;
    EXEC SQL close database;
    EXEC SQL drop database curs;
    return 0;
}
