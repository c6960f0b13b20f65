/* Statement text as the server receives it: tokens separated by single
   blanks, host variables replaced by placeholders, INTO clauses left out. */
EXEC SQL BEGIN DECLARE SECTION;
char c;
char name[20];
short ind;
struct rec { int a; char b[10]; struct { double x; } in; } r, *rp;
struct rec recs[4];
int i;
EXEC SQL END DECLARE SECTION;

void f(void)
{
    EXEC SQL SELECT a, b INTO :r.a, :name :ind FROM t
        WHERE b = :c AND d   =   :recs[i + 1].b;
    EXEC SQL insert into t values (:r, $name indicator $ind, "dq", 'it''s');
    EXEC SQL update t set a = :rp->in.x where current of order;
    EXEC SQL DECLARE order CURSOR FOR SELECT a FROM t WHERE b = :i FOR UPDATE OF a;
    EXEC SQL create trigger tr insert on t
        for each row (insert into u values (1, 2), delete from v where w = 3);
    EXEC SQL execute procedure p(:i, 'x') into :name;
    EXEC SQL select count(*) from t where count = 1 or a || b + c = d;
}
