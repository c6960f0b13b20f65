/* A count is an integer: a host variable of another type is refused. */
EXEC SQL BEGIN DECLARE SECTION;
char name[20];
double d;
EXEC SQL END DECLARE SECTION;

void counts(void)
{
    EXEC SQL select first :name fname into :name from customer;
    EXEC SQL select skip :d fname into :name from customer;
    EXEC SQL select fname into :name from customer limit :d;
}
