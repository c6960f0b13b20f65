/* The tests after each statement come in the order SQLERROR, SQLWARNING,
 * NOT FOUND whatever the order of the WHENEVER statements; CONTINUE removes
 * a test again; the setting follows source order, not C block structure. */
void report(void);
void nodata(void);

int main(void)
{
    EXEC SQL commit work;
    EXEC SQL whenever sqlerror goto failed;
    EXEC SQL whenever not found call nodata;
    EXEC SQL whenever sqlwarning stop;
    EXEC SQL delete from orders;
    EXEC SQL whenever sqlerror continue;
    EXEC SQL whenever sqlwarning call report;
    EXEC SQL begin work;
    EXEC SQL whenever error goto :failed;
    EXEC SQL whenever not found continue;
    EXEC SQL whenever sqlwarning continue;
    EXEC SQL rollback work;
    return 0;
failed:
    return 1;
}

int later(void)
{
    /* Still in force after the function boundary. */
    EXEC SQL commit work;
    return 0;
failed:
    return 1;
}
