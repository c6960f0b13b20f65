/* Dynamic SQL with sqlda lists and SQL descriptors: PREPARE, DESCRIBE,
 * cursors for prepared statements, OPEN, FETCH and EXECUTE USING SQL
 * DESCRIPTOR, GET and SET DESCRIPTOR, and GET DIAGNOSTICS. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
EXEC SQL include sqlca;
EXEC SQL include sqlda;

static void show(const char *what)
{
    printf("%-26s %ld\n", what, (long) SQLCODE);
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int count, i, type, len, ind, num, rows;
    char name[20], text[40], state[6], message[120];
    char manu[4];
    EXEC SQL END DECLARE SECTION;
    struct sqlda *list;

    EXEC SQL database stores7;
    EXEC SQL prepare q from "select stock_num, description, unit_price from stock where manu_code = ?";
    show("prepare");
    EXEC SQL describe q into list;
    show("describe into sqlda");
    for (i = 0; i < list->sqld; i++)
        printf("  column %s type %d length %d\n", list->sqlvar[i].sqlname, list->sqlvar[i].sqltype,
               list->sqlvar[i].sqllen);
    free(list);

    EXEC SQL allocate descriptor 'inp' with max 1;
    EXEC SQL allocate descriptor 'outp';
    show("allocate");
    EXEC SQL allocate descriptor 'outp';
    show("allocate again");
    EXEC SQL describe q using sql descriptor 'outp';
    EXEC SQL get descriptor 'outp' :count = COUNT;
    printf("described columns: %d\n", count);
    EXEC SQL get descriptor 'outp' VALUE 2 :name = NAME, :type = TYPE, :len = LENGTH;
    printf("column 2: %s type %d length %d\n", name, type, len);

    EXEC SQL set descriptor 'inp' COUNT = 1;
    strcpy(manu, "HSK");
    EXEC SQL set descriptor 'inp' VALUE 1 DATA = :manu;
    show("set descriptor data");
    EXEC SQL declare dc cursor for q;
    EXEC SQL open dc using sql descriptor 'inp';
    show("open using descriptor");
    for (;;) {
        EXEC SQL fetch dc using sql descriptor 'outp';
        if (SQLCODE != 0)
            break;
        EXEC SQL get descriptor 'outp' VALUE 1 :num = DATA;
        EXEC SQL get descriptor 'outp' VALUE 2 :text = DATA, :ind = INDICATOR;
        EXEC SQL get descriptor 'outp' VALUE 3 :name = DATA;
        printf("  %d [%s] %d [%s]\n", num, text, ind, name);
    }
    show("fetch past end");
    EXEC SQL close dc;

    EXEC SQL get descriptor 'outp' VALUE 9 :num = DATA;
    show("item out of range");

    /* EXECUTE of an INSERT with its values from a descriptor. */
    EXEC SQL create temp table notes (n integer, t char(20));
    EXEC SQL prepare ins from "insert into notes values (?, ?)";
    EXEC SQL allocate descriptor 'two' with max 2;
    EXEC SQL describe ins using sql descriptor 'two';
    EXEC SQL get descriptor 'two' :count = COUNT;
    printf("insert placeholders: %d\n", count);
    num = 7;
    strcpy(text, "seven");
    EXEC SQL set descriptor 'two' VALUE 1 DATA = :num;
    EXEC SQL set descriptor 'two' VALUE 2 DATA = :text;
    EXEC SQL execute ins using sql descriptor 'two';
    show("execute using descriptor");
    ind = -1;
    num = 8;
    EXEC SQL set descriptor 'two' VALUE 1 DATA = :num;
    EXEC SQL set descriptor 'two' VALUE 2 INDICATOR = :ind;
    EXEC SQL execute ins using sql descriptor 'two';
    EXEC SQL select count(*) into :count from notes where t is null;
    printf("rows with a null text: %d\n", count);
    EXEC SQL prepare one from "select t from notes where n = 7";
    EXEC SQL execute one into sql descriptor 'outp';
    EXEC SQL get descriptor 'outp' VALUE 1 :text = DATA;
    printf("execute into descriptor: [%s]\n", text);

    /* GET DIAGNOSTICS: the statement's and its condition's items. */
    EXEC SQL insert into nosuch values (1);
    EXEC SQL get diagnostics :count = NUMBER, :rows = ROW_COUNT;
    EXEC SQL get diagnostics exception 1 :state = RETURNED_SQLSTATE, :message = MESSAGE_TEXT,
        :len = MESSAGE_LENGTH;
    printf("diagnostics: %d condition, rows %d, state %s\n", count, rows, state);
    printf("  message [%s] length %d\n", message, len);
    printf("  SQLCODE still %ld\n", (long) SQLCODE);
    EXEC SQL insert into notes values (9, 'nine');
    EXEC SQL get diagnostics :count = NUMBER, :rows = ROW_COUNT;
    printf("after success: %d conditions, rows %d\n", count, rows);

    EXEC SQL deallocate descriptor 'two';
    show("deallocate");
    EXEC SQL execute ins using sql descriptor 'two';
    show("use after deallocate");
    EXEC SQL deallocate descriptor 'two';
    show("deallocate again");

    /* Misuse answers an error and leaves the connection usable. */
    EXEC SQL prepare gone from "select n from notes";
    EXEC SQL declare gc cursor for gone;
    EXEC SQL open gc;
    EXEC SQL free gc;
    EXEC SQL fetch gc into :num;
    show("fetch after free");
    EXEC SQL execute never;
    show("execute unprepared");
    list = NULL;
    EXEC SQL execute ins using descriptor list;
    show("execute null sqlda");
    EXEC SQL get descriptor 'outp' VALUE 1 :num = NAME;
    show("name into an int");
    EXEC SQL get descriptor 'outp' VALUE 0 :num = TYPE;
    show("item 0");
    EXEC SQL set descriptor 'inp' VALUE 2 TYPE = 1;
    show("set item past max");
    EXEC SQL select count(*) into :count from notes;
    printf("still usable: %d rows\n", count);

    EXEC SQL close database;
    return 0;
}
