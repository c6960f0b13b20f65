/* SET DESCRIPTOR with literal values of every kind: datetime and interval
 * literals carry their qualifier, strings their length, numbers their text
 * length. A string given for an item that is neither DATA, IDATA nor NAME
 * is passed as its text, quoted once. */
int main(void)
{
    EXEC SQL set descriptor 'd' value 1 data = datetime(2020-01-02) year to day,
        name = interval(3 10) day to hour, idata = 'xyz';
    EXEC SQL set descriptor 'd' value 2 data = "dq", type = -5, idata = 3.5, name = 'n2',
        length = 12;
    EXEC SQL set descriptor 'd' value 3 type = 'abc', length = "x";
    return 0;
}
