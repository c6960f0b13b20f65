/* A GOTO label of 50 characters is stored; one of 51 is refused and the
 * previous label stays. */
int main(void)
{
    EXEC SQL whenever sqlerror goto l2345678901234567890123456789012345678901234567890;
    EXEC SQL whenever sqlerror goto l23456789012345678901234567890123456789012345678901;
    EXEC SQL commit work;
    return 0;
l2345678901234567890123456789012345678901234567890:
    return 1;
}
