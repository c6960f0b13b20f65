/* With DELIMIDENT set, double-quoted text names a table or column; single
   quotes still give strings. */
int main(void)
{
    EXEC SQL delete from "Customer" where "Last Name" = 'Smith';
    return 0;
}
