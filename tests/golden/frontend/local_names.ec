void f(void)
{
    EXEC SQL declare c1 cursor for select a from t;
    EXEC SQL declare abcdefghijklmnopq cursor for select a from t;
    EXEC SQL open c1;
}
