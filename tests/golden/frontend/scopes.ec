void f(void)
{
    EXEC SQL begin declare section;
    int inner;
    EXEC SQL end declare section;
    { { } }
    EXEC SQL select a into :inner from t;
}
void g(void)
{
    EXEC SQL select a into :inner from t;
}
