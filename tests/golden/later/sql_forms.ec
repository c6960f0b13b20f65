/* The later forms of the dialect: each reaches the runtime as statement
   text, the embedded ones as the runtime calls of their kind. */
EXEC SQL BEGIN DECLARE SECTION;
int n;
char name[20];
char pwd[20];
EXEC SQL END DECLARE SECTION;

void joins(void)
{
    EXEC SQL select count(*) into :n from customer c join orders o on c.customer_num = o.customer_num;
    EXEC SQL select count(*) into :n from customer c inner join orders o using (customer_num);
    EXEC SQL select count(*) into :n from customer c left outer join orders o on c.customer_num = o.customer_num
        right join items i on i.order_num = o.order_num full join stock s on s.stock_num = i.stock_num;
    EXEC SQL select count(*) into :n from customer cross join state;
    EXEC SQL select count(*) into :n from (customer c join orders o on c.customer_num = o.customer_num), outer items i
        where i.order_num = o.order_num;
    EXEC SQL select count(*) into :n from (select customer_num from customer where state = :name) as c;
    EXEC SQL select first 3 fname into :name from customer order by fname;
    EXEC SQL select skip 2 first 3 fname into :name from customer;
    EXEC SQL select limit 3 fname into :name from customer;
    EXEC SQL select fname into :name from customer order by 1 limit 1;
    EXEC SQL select first, skip, limit from t;
    EXEC SQL select case when n > 1 then 'a' when n < 0 then 'b' else 'c' end, case n when 1 then 2 else null end from t;
    EXEC SQL select cast(n as char(10)), cast(null as integer), nvl(a, 0), nullif(a, 1), coalesce(a, b, 0), decode(a, 1, 'x', 'y') from t;
    EXEC SQL select a from t intersect select a from u except select a from v minus select a from w;
    EXEC SQL select s.nextval, s.currval from t;
}
void others(void)
{
    EXEC SQL commit;
    EXEC SQL rollback;
    EXEC SQL connect to stores7@server as conn1;
    EXEC SQL connect to stores7 as conn2 user dbuser using :pwd;
    EXEC SQL disconnect conn1;
    EXEC SQL set connection conn2;
    EXEC SQL disconnect;
    EXEC SQL set isolation to committed read retain update locks;
    EXEC SQL set lock mode to wait 10;
    EXEC SQL set lock mode to wait;
    EXEC SQL drop table if exists t;
    EXEC SQL create table if not exists t (a int8, b bigint, c serial8, d bigserial, e boolean, f lvarchar(200), g lvarchar);
    EXEC SQL create sequence s increment by 2 start with 10;
    EXEC SQL drop sequence s;
    EXEC SQL set search_path to 'a', b;
    EXEC SQL set role to admin;
}
