/* Host variables follow the C blocks; a parameter block owns the body. */
EXEC SQL BEGIN DECLARE SECTION;
long v;
EXEC SQL END DECLARE SECTION;

int lookup(key, out)
EXEC SQL BEGIN DECLARE SECTION;
PARAMETER char *key;
PARAMETER long out[];
EXEC SQL END DECLARE SECTION;
{
    {
        EXEC SQL BEGIN DECLARE SECTION;
        char v[12];
        EXEC SQL END DECLARE SECTION;
        EXEC SQL select a into :v from t where k = :key;
        EXEC SQL select k into :key from t;
    }
    EXEC SQL select b into :v from t;
    return 0;
}

int after(void)
{
    EXEC SQL select c into :v from t;
    return 0;
}
