/* CAST to each type of the dialect reaches the runtime as written. */
EXEC SQL BEGIN DECLARE SECTION;
char t[41];
char when[11];
EXEC SQL END DECLARE SECTION;

void casts(void)
{
    EXEC SQL select cast(:when as date), cast('2024-01-31' as date) into :t, :t from t;
    EXEC SQL select cast(a as decimal(8,2)), cast(a as decimal(8)), cast(a as decimal), cast(a as money(6,2)), cast(a as money) into :t from t;
    EXEC SQL select cast(a as char(3)), cast(a as char), cast(a as varchar(10)), cast(a as lvarchar(300)), cast(a as nchar(4)) into :t from t;
    EXEC SQL select cast(a as smallint), cast(a as integer), cast(a as int), cast(a as int8), cast(a as bigint), cast(a as boolean) into :t from t;
    EXEC SQL select cast(a as float), cast(a as smallfloat), cast(a as real), cast(a as double precision) into :t from t;
    EXEC SQL select cast(a as datetime year to minute), cast(a as datetime hour to fraction(3)), cast(a as interval day to second), cast(a as interval hour(3) to minute) into :t from t;
    EXEC SQL select count(*) into :t from t where d >= cast(:when as date) and cast(cast(n as char(3)) as integer) > 2;
}
