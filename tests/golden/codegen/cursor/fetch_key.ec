/* FETCH by row identifier and by key: a host-variable value is bound in the
 * input list and the fetch record holds 0; the descriptor of FETCH
 * KEY ... USING DESCRIPTOR is the first argument of the call. */
EXEC SQL BEGIN DECLARE SECTION;
int k;
char rid[20];
EXEC SQL END DECLARE SECTION;
struct sqlda *kd;

int main(void)
{
    EXEC SQL declare c cursor for select a from t;
    EXEC SQL fetch key = :k c;
    EXEC SQL fetch key using descriptor kd c;
    EXEC SQL fetch rowid = :rid c;
    EXEC SQL fetch rowid = 5 c;
    return 0;
}
