/* FIRST, SKIP and LIMIT with integer host variables: each count becomes a
   placeholder of the statement, bound in the order written. Where no count
   can stand, the words are names, and FIRST after FETCH is the orientation,
   before a host-variable cursor name too. */
EXEC SQL BEGIN DECLARE SECTION;
int n;
short k;
long m;
char name[20];
char cur[20];
EXEC SQL END DECLARE SECTION;

void counts(void)
{
    EXEC SQL select first :n fname into :name from customer where customer_num > :k order by fname;
    EXEC SQL select skip :k first :n fname into :name from customer order by fname;
    EXEC SQL select skip 2 limit $m fname into :name from customer;
    EXEC SQL select fname into :name from customer order by fname limit :n;
    EXEC SQL declare c1 cursor for select skip :k fname from customer where lname > :name;
    EXEC SQL open c1;
    EXEC SQL fetch first :cur into :name;
    EXEC SQL select first, skip, limit into :name from t where first = :k and limit > skip;
}
