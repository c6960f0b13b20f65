/* adhoc - an ad-hoc query tool: statements come as text, are prepared and
 * described, and the rows are shown through an sqlda whose buffers the
 * program allocates by the described types; a second pass does the same
 * through an SQL descriptor. DDL and DML go through EXECUTE IMMEDIATE and
 * EXECUTE USING, and failures are explained by GET DIAGNOSTICS. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
EXEC SQL include sqlca;
EXEC SQL include sqlda;
EXEC SQL include sqltypes;

static void explain(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int conditions;
    char state[6];
    char text[100];
    EXEC SQL END DECLARE SECTION;

    EXEC SQL get diagnostics :conditions = NUMBER;
    if (conditions == 0)
        return;
    EXEC SQL get diagnostics exception 1 :state = RETURNED_SQLSTATE, :text = MESSAGE_TEXT;
    printf("  failed: SQLCODE %ld, SQLSTATE %s\n", (long) SQLCODE, state);
}

/* Runs a query through an sqlda: every column is fetched as text. */
static void run_query(const char *query, const char *arg)
{
    EXEC SQL BEGIN DECLARE SECTION;
    char qtext[256];
    char param[20];
    EXEC SQL END DECLARE SECTION;
    struct sqlda *cols;
    short *inds;
    int i, rows = 0;

    snprintf(qtext, sizeof(qtext), "%s", query);
    snprintf(param, sizeof(param), "%s", arg);
    printf("query: %s [%s]\n", qtext, param);
    EXEC SQL prepare q from :qtext;
    if (SQLCODE < 0) {
        explain();
        return;
    }
    EXEC SQL describe q into cols;
    inds = calloc((size_t) cols->sqld, sizeof(short));
    for (i = 0; i < cols->sqld; i++) {
        struct sqlvar_struct *v = &cols->sqlvar[i];
        int width = rtypwidth(v->sqltype, v->sqllen);
        printf("  column %d: %s, %s\n", i + 1, v->sqlname, rtypname(v->sqltype));
        v->sqltype = CSTRINGTYPE;
        v->sqllen = width + 1;
        v->sqldata = calloc((size_t) width + 1, 1);
        v->sqlind = &inds[i];
    }
    EXEC SQL declare qc cursor for q;
    EXEC SQL open qc using :param;
    for (;;) {
        EXEC SQL fetch qc using descriptor cols;
        if (SQLCODE != 0)
            break;
        printf("  row:");
        for (i = 0; i < cols->sqld; i++)
            printf(" %s", inds[i] < 0 ? "NULL" : cols->sqlvar[i].sqldata);
        printf("\n");
        rows++;
    }
    if (SQLCODE < 0)
        explain();
    printf("  %d row(s)\n", rows);
    EXEC SQL close qc;
    EXEC SQL free qc;
    EXEC SQL free q;
    for (i = 0; i < cols->sqld; i++)
        free(cols->sqlvar[i].sqldata);
    free(inds);
    free(cols);
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    char stmt[200];
    int n, count, i, type, len, ind;
    char name[20], value[40];
    EXEC SQL END DECLARE SECTION;

    EXEC SQL connect to 'stores7';

    strcpy(stmt, "create table notes (id serial, topic char(10), body varchar(60), stamp date)");
    EXEC SQL execute immediate :stmt;
    printf("create: %ld\n", (long) SQLCODE);
    EXEC SQL execute immediate "insert into notes values (0, 'ship', 'late truck', mdy(5,1,2024))";
    printf("insert: %ld serial %ld\n", (long) SQLCODE, (long) sqlca.sqlerrd[1]);
    EXEC SQL execute immediate "insert into notes values (0, 'bill', null, null)";

    EXEC SQL prepare ins from "insert into notes (topic, body) values (?, ?)";
    for (n = 1; n <= 3; n++) {
        sprintf(name, "t%d", n);
        sprintf(value, "body number %d", n);
        EXEC SQL execute ins using :name, :value;
    }
    printf("inserted through USING: %ld\n", (long) SQLCODE);

    EXEC SQL prepare cnt from "select count(*) from notes where body is not null";
    EXEC SQL execute cnt into :count;
    printf("notes with a body: %d\n", count);

    run_query("select id, topic, body, stamp from notes where topic >= ? order by id", "bill");
    run_query("select manu_code, manu_name, lead_time from manufact where manu_code < ? order by manu_code", "HSZ");
    run_query("select nosuch from notes where id = ?", "1");

    /* The same query through an SQL descriptor. */
    EXEC SQL prepare d from "select topic, body from notes where id <= 2 order by id";
    EXEC SQL allocate descriptor 'cols' with max 4;
    EXEC SQL describe d using sql descriptor 'cols';
    EXEC SQL get descriptor 'cols' :count = COUNT;
    for (i = 1; i <= count; i++) {
        EXEC SQL get descriptor 'cols' VALUE :i :name = NAME, :type = TYPE, :len = LENGTH;
        printf("descriptor column %d: %s type %d length %d\n", i, name, type, len);
    }
    EXEC SQL declare dc cursor for d;
    EXEC SQL open dc;
    while (1) {
        EXEC SQL fetch dc using sql descriptor 'cols';
        if (SQLCODE == SQLNOTFOUND)
            break;
        EXEC SQL get descriptor 'cols' VALUE 1 :name = DATA;
        EXEC SQL get descriptor 'cols' VALUE 2 :value = DATA, :ind = INDICATOR;
        printf("  [%s] [%s]\n", name, ind < 0 ? "NULL" : value);
    }
    EXEC SQL close dc;
    EXEC SQL deallocate descriptor 'cols';

    EXEC SQL execute immediate "drop table notes";
    printf("drop: %ld\n", (long) SQLCODE);
    EXEC SQL execute immediate "drop table notes";
    explain();
    EXEC SQL disconnect current;
    return 0;
}
