/* The -i flag reaches _iqslct, _iqexproc, the fetch record and
 * _iqexecute as their check-indicator argument. */
EXEC SQL BEGIN DECLARE SECTION;
int n;
EXEC SQL END DECLARE SECTION;

int main(void)
{
    EXEC SQL select count(*) into :n from customer;
    EXEC SQL execute procedure p() into :n;
    EXEC SQL declare c cursor for select customer_num from customer;
    EXEC SQL fetch c into :n;
    EXEC SQL execute s into :n;
    return 0;
}
