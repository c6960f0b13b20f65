/* A variable of an inner block is gone after its closing brace. */
void f(void)
{
    {
        EXEC SQL BEGIN DECLARE SECTION;
        int inner;
        EXEC SQL END DECLARE SECTION;
        EXEC SQL select a into :inner from t;
    }
    EXEC SQL select a into :inner from t;
}
