/* Forms of other embedded-SQL dialects stay refused, each at the token
   that shows it. */
#define INTO_LIST(v) into :v
EXEC SQL BEGIN DECLARE SECTION;
int n;
EXEC SQL END DECLARE SECTION;

void f(void)
{
    EXEC SQL connect to 'db' identified by 'secret';
    EXEC SQL select a INTO_LIST(n) from t;
    EXEC SQL select a from t
#if 1
        where a = 1
#endif
        ;
    EXEC SQL select a from (t);
    EXEC SQL select a from t join u;
    EXEC SQL select a from (select a from t);
    EXEC SQL drop table if t;
    EXEC SQL set isolation to dirty read retain locks;
}
