/* Thread-safe style of char_items.ec. Character references in item tables. A complete reference (a single
 * char, an element of a char array or string, a dereferenced pointer) is
 * recorded as fixchar: its address takes the prefix "&" and, since it is
 * one character, it is bound with length 1 (an array element does not get
 * the array's length, which would let the runtime write past it); the row
 * keeps the declared type code except in GET DIAGNOSTICS, whose rows say
 * 108. A string array takes no parentheses in its assignment. */
EXEC SQL BEGIN DECLARE SECTION;
char c;
char data[40];
string s[10];
varchar v[12];
char *cp;
EXEC SQL END DECLARE SECTION;

int main(void)
{
    EXEC SQL get descriptor 'd' value 1 :c = DATA, :data[3] = DATA, :s[2] = NAME,
        :*cp = IDATA, :v = DATA, :s = NAME;
    EXEC SQL get diagnostics exception 1 :c = MESSAGE_TEXT, :s = SERVER_NAME,
        :data[1] = CLASS_ORIGIN, :cp = CONNECTION_NAME, :v = SUBCLASS_ORIGIN;
    return 0;
}
