/* Line markers (the default): after the block's brace, the text array's
 * lines, each declaration group, and before each test and its action. */
int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int n;
    EXEC SQL END DECLARE SECTION;
    EXEC SQL whenever sqlerror stop;
    EXEC SQL select count(*) into :n from customer;
    return n;
}
