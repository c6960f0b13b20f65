/* With -ansi, a reserved word or an X/Open word used as a name draws
   -33000; a keyword that is not reserved does not. */
int main(void)
{
    EXEC SQL declare order cursor for select fname from customer;
    EXEC SQL declare schema cursor for select fname from customer;
    EXEC SQL declare after cursor for select fname from customer;
    EXEC SQL declare cust cursor for select fname from customer;
    return 0;
}
