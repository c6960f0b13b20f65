/* The later forms of the dialect against the demonstration database:
 * joins, derived tables, CASE, CAST, NVL and its relatives, set operations,
 * row limits, transactions without WORK, unquoted connection names, the
 * later SET forms, IF [NOT] EXISTS, sequences and the later column types. */
#include <stdio.h>
#include <string.h>
EXEC SQL include sqlca;

static void show(const char* what, long n)
{
    printf("%-28s %4ld  %ld\n", what, (long) SQLCODE, n);
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int n;
    int total;
    short skip;
    char name[21];
    char word[11];
    char pwd[9];
    EXEC SQL END DECLARE SECTION;

    strcpy(pwd, "unused");
    EXEC SQL connect to stores7 as conn1 user demo using :pwd;
    show("connect", 0);

    EXEC SQL select count(*) into :n from customer c join orders o
        on c.customer_num = o.customer_num;
    show("join", n);
    EXEC SQL select count(*) into :n from customer c inner join orders o using (customer_num);
    show("inner join using", n);
    EXEC SQL select count(*) into :n from customer c left outer join orders o
        on c.customer_num = o.customer_num;
    show("left outer join", n);
    EXEC SQL select count(*) into :n from orders o right join customer c
        on c.customer_num = o.customer_num where o.order_num is null;
    show("right join, no orders", n);
    EXEC SQL select count(*) into :n from customer c full join orders o
        on c.customer_num = o.customer_num;
    show("full join", n);
    EXEC SQL select count(*) into :n from state cross join state s2;
    show("cross join", n);
    EXEC SQL select count(*) into :n from (customer c join orders o
        on c.customer_num = o.customer_num), outer items i
        where i.order_num = o.order_num and i.quantity > 100;
    show("join with classic outer", n);
    EXEC SQL select count(*) into :n from (select customer_num from customer
        where state = 'CA') as ca;
    show("derived table", n);

    EXEC SQL select first 1 fname into :name from customer order by fname;
    show("first 1", 0);
    printf("  %s\n", name);
    EXEC SQL select skip 2 first 1 fname into :name from customer order by fname;
    show("skip 2 first 1", 0);
    printf("  %s\n", name);
    EXEC SQL select limit 1 fname into :name from customer order by fname desc;
    show("limit 1", 0);
    printf("  %s\n", name);
    EXEC SQL select fname into :name from customer order by lname limit 1;
    show("trailing limit", 0);
    printf("  %s\n", name);
    /* Counts from host variables, bound in the order written: the SKIP
     * and FIRST values before the WHERE value. */
    skip = 1;
    n = 3;
    total = 110;
    EXEC SQL declare counted cursor for select skip :skip first :n fname from customer
        where customer_num < :total order by fname;
    EXEC SQL open counted;
    for (;;) {
        EXEC SQL fetch counted into :name;
        if (SQLCODE != 0) break;
        printf("  %s\n", name);
    }
    show("skip :k first :n", 0);
    EXEC SQL close counted;
    n = 1;
    EXEC SQL select fname into :name from customer where customer_num > :total
        order by fname limit :n;
    show("trailing limit :n", 0);
    printf("  %s\n", name);

    EXEC SQL select case when customer_num < 110 then 'low' else 'high' end,
        case state when 'CA' then 1 else 0 end
        into :word, :n from customer where customer_num = 101;
    show("case", n);
    printf("  %s\n", word);
    EXEC SQL select cast(customer_num as char(10)) into :word from customer
        where customer_num = 102;
    show("cast", 0);
    printf("  %s\n", word);
    EXEC SQL select nvl(null, 'none'), nullif(1, 1), coalesce(null, 7)
        into :word, :n, :total from customer where customer_num = 101;
    show("nvl coalesce", total);
    printf("  %s\n", word);
    EXEC SQL select decode(state, 'CA', 'west', 'NJ', 'east', 'other') into :word
        from customer where customer_num = 101;
    show("decode", 0);
    printf("  %s\n", word);

    EXEC SQL select count(*) into :n from (select state from customer
        intersect select code from state) s;
    show("intersect", n);
    EXEC SQL select count(*) into :n from (select customer_num from customer
        except select customer_num from orders) s;
    show("except", n);
    EXEC SQL select count(*) into :n from (select customer_num from customer
        minus select customer_num from orders) s;
    show("minus", n);

    EXEC SQL set isolation to committed read retain update locks;
    show("set isolation retain", 0);
    EXEC SQL set lock mode to wait 5;
    show("set lock mode wait 5", 0);
    EXEC SQL set search_path to public;
    show("set unknown form", 0);

    EXEC SQL drop table if exists later;
    show("drop table if exists", 0);
    EXEC SQL create table if not exists later (id serial8, big int8, wide bigint,
        flag boolean, note lvarchar(200), tally bigserial);
    show("create if not exists", 0);
    EXEC SQL create table if not exists later (id int);
    show("create again", 0);
    EXEC SQL insert into later (id, big, wide, flag, note)
        values (0, 9000000000, -9000000000, 't', 'long text');
    show("insert later types", sqlca.sqlerrd[1]);
    EXEC SQL select count(*) into :n from later where big = 9000000000 and wide < 0;
    show("64-bit values", n);

    EXEC SQL create sequence tickets increment by 5 start with 100;
    show("create sequence", 0);
    EXEC SQL select tickets.nextval into :n from state where code = 'CA';
    show("nextval", n);
    EXEC SQL select tickets.nextval into :n from state where code = 'CA';
    show("nextval again", n);
    EXEC SQL select tickets.currval into :n from state where code = 'CA';
    show("currval", n);
    EXEC SQL drop sequence tickets;
    show("drop sequence", 0);
    EXEC SQL drop sequence tickets;
    show("drop missing sequence", 0);
    printf("  %s\n", sqlca.sqlerrm);
    EXEC SQL drop table tickets;
    show("drop missing table", 0);
    printf("  %s\n", sqlca.sqlerrm);
    EXEC SQL drop sequence if exists tickets;
    show("drop sequence if exists", 0);
    EXEC SQL select tickets.nextval into :n from state where code = 'CA';
    show("nextval dropped", 0);

    EXEC SQL begin work;
    EXEC SQL delete from later;
    EXEC SQL rollback;
    show("rollback", 0);
    EXEC SQL select count(*) into :n from later;
    show("rows kept", n);
    EXEC SQL begin work;
    EXEC SQL delete from later;
    EXEC SQL commit;
    show("commit", 0);
    EXEC SQL select count(*) into :n from later;
    show("rows left", n);
    EXEC SQL drop table later;

    EXEC SQL disconnect;
    show("disconnect", 0);
    EXEC SQL connect to stores7 as conn2;
    EXEC SQL disconnect conn2;
    show("disconnect by name", 0);
    return 0;
}
