/* Statements without server text: their host variables go to the input
   and output lists only. */
EXEC SQL BEGIN DECLARE SECTION;
int n, k;
char cname[20], stmt[80];
short ind;
EXEC SQL END DECLARE SECTION;

void g(void)
{
    EXEC SQL PREPARE s1 FROM :stmt;
    EXEC SQL DECLARE c1 SCROLL CURSOR FOR s1;
    EXEC SQL OPEN c1 USING :n, :cname :ind;
    EXEC SQL FETCH ABSOLUTE :k c1 INTO :n, :cname;
    EXEC SQL FETCH RELATIVE -2 c1 INTO :n;
    EXEC SQL EXECUTE s1 INTO :k USING :n, 'lit';
    EXEC SQL DECLARE c2 CURSOR FOR INSERT INTO t VALUES (:n, :cname);
    EXEC SQL PUT c2 FROM :k, :cname;
    EXEC SQL CLOSE :cname;
}
