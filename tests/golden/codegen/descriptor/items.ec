/* GET and SET DESCRIPTOR in the header and VALUE forms, host variables of
 * several types (a char pointer gets no length: the runtime takes the
 * text's own), literal values of every kind, and GET DIAGNOSTICS, which
 * never ends with WHENEVER tests. */
EXEC SQL BEGIN DECLARE SECTION;
int count;
int type;
int len;
char data[40];
char name[19];
double d;
datetime year to second ts;
string s[20];
int i;
char state[6];
char message[255];
int mlen;
char *ptr;
EXEC SQL END DECLARE SECTION;

int main(void)
{
    EXEC SQL whenever sqlerror goto failed;
    EXEC SQL get descriptor 'd' :count = COUNT;
    EXEC SQL get descriptor 'd' value 1 :type = TYPE, :len = LENGTH, :data = DATA,
        :name = NAME;
    EXEC SQL get descriptor 'd' value :i :d = DATA, :ts = DATA, :s = DATA, :ptr = DATA;
    EXEC SQL set descriptor 'd' count = 3;
    EXEC SQL set descriptor 'd' value 1 type = 0, length = 10, data = 'abc', name = 'col1';
    EXEC SQL set descriptor 'd' value 2 data = 42, name = 7;
    EXEC SQL set descriptor 'd' value 3 data = :d, indicator = :i;
    EXEC SQL get diagnostics :count = NUMBER, :i = ROW_COUNT;
    EXEC SQL get diagnostics exception 1 :state = RETURNED_SQLSTATE, :message = MESSAGE_TEXT,
        :mlen = MESSAGE_LENGTH;
    return 0;
failed:
    return 1;
}
