/* Each error is reported with its token or name; the statement after it is
   translated as usual, and no .c file is written. */
EXEC SQL BEGIN DECLARE SECTION;
int n;
struct { int a; } s;
EXEC SQL END DECLARE SECTION;
EXEC SQL END DECLARE SECTION;

void h(void)
{
    EXEC SQL SELECT a FROM t WHERE b = = 1;
    EXEC SQL SELECT a FROM t WHERE b = :missing;
    EXEC SQL SELECT a FROM t WHERE b = :s.b;
    EXEC SQL PREPARE s1 FROM :n;
    EXEC SQL SELECT a FROM t FOR UPDATE;
    EXEC SQL DECLARE c1 SCROLL CURSOR FOR SELECT a FROM t FOR UPDATE;
    EXEC SQL DECLARE c2 SCROLL CURSOR FOR INSERT INTO t VALUES (1);
    EXEC SQL CREATE TRIGGER tr INSERT ON t AFTER (INSERT INTO u VALUES (:n));
    EXEC SQL EXECUTE PROCEDURE p() INTO a;
    EXEC SQL WHENEVER SQLERROR GOTO a_label_that_is_much_longer_than_fifty_characters_x;
    EXEC SQL DELETE FROM t WHERE a = :n;
}
