/* Line markers of a statement block: the block and its text array carry the
   line of the statement's first token, the runtime call the line of its ";". */
EXEC SQL BEGIN DECLARE SECTION;
int n;
EXEC SQL END DECLARE SECTION;

void f(void)
{
    EXEC SQL
        delete from t
        where a = :n
        ;
}
