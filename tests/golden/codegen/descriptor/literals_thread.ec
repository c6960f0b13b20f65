/* Thread-safe style of literals.ec. SET DESCRIPTOR with literal values of every kind: datetime and interval
 * literals carry their qualifier, strings their length, numbers their text
 * length. */
int main(void)
{
    EXEC SQL set descriptor 'd' value 1 data = datetime(2020-01-02) year to day,
        name = interval(3 10) day to hour, idata = 'xyz';
    EXEC SQL set descriptor 'd' value 2 data = "dq", type = -5, idata = 3.5, name = 'n2',
        length = 12;
    return 0;
}
