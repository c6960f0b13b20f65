/* Thread-safe style of statements.ec. Statements that run once: _iqstmnt with and without host variables, a
 * singleton SELECT with one input and three outputs, EXECUTE PROCEDURE with
 * and without INTO, CREATE PROCEDURE FROM, databases, transactions and
 * connections. */
EXEC SQL BEGIN DECLARE SECTION;
int num;
char fname[16];
char lname[16];
short fname_ind;
double price;
char dbname[20];
char *user;
char pass[20];
EXEC SQL END DECLARE SECTION;

int main(void)
{
    EXEC SQL database stores7;
    EXEC SQL database 'stores7@sitea' exclusive;
    EXEC SQL database :dbname;
    EXEC SQL close database;
    EXEC SQL create table tiny (n integer, s char(10));
    EXEC SQL insert into customer (customer_num, fname, lname)
        values (:num, :fname :fname_ind, :lname);
    EXEC SQL update stock set unit_price = :price where stock_num = :num;
    EXEC SQL delete from tiny;
    EXEC SQL select fname, lname, unit_price into :fname indicator :fname_ind, :lname, :price
        from customer, stock where customer_num = :num;
    EXEC SQL select count(*) into :num from tiny;
    EXEC SQL execute procedure touch(:num);
    EXEC SQL execute procedure lookup(:num) into :fname, :price;
    EXEC SQL create procedure from 'proc.sql';
    EXEC SQL create procedure from :dbname;
    EXEC SQL begin work;
    EXEC SQL commit work;
    EXEC SQL rollback work;
    EXEC SQL connect to default;
    EXEC SQL connect to 'stores7@sitea' as 'con1' with concurrent transaction;
    EXEC SQL connect to :dbname as 'con2' user :user using :pass;
    EXEC SQL disconnect 'con1';
    EXEC SQL disconnect default;
    EXEC SQL disconnect current;
    EXEC SQL disconnect all;
    EXEC SQL set connection 'con2' dormant;
    EXEC SQL set connection default;
    EXEC SQL set connection current;
    return 0;
}
