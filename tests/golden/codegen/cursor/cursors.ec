/* DECLARE in every kind, OPEN, FETCH in every orientation, PUT, CLOSE,
 * FLUSH and FREE, with host variables, descriptors and a cursor named by a
 * host variable. A FETCH position held in a host variable is 0 in the fetch
 * record; its value reaches the runtime through the input list. */
#include <stddef.h>
EXEC SQL BEGIN DECLARE SECTION;
int num;
int pos;
char name[16];
short name_ind;
char curname[19];
struct row { int n; char s[10]; } r;
EXEC SQL END DECLARE SECTION;
struct sqlda *da = NULL;

int main(void)
{
    EXEC SQL declare c1 cursor for select customer_num, fname from customer
        where customer_num > :num;
    EXEC SQL declare c2 scroll cursor for select fname into :name from customer;
    EXEC SQL declare c3 cursor with hold for select customer_num from customer;
    EXEC SQL declare c4 scroll cursor with hold for select customer_num from customer;
    EXEC SQL declare c5 cursor for insert into tiny values (:r);
    EXEC SQL prepare s1 from 'select * from customer';
    EXEC SQL declare c6 cursor for s1;
    EXEC SQL declare :curname cursor for select fname from customer;
    EXEC SQL open c1;
    EXEC SQL open c1 using :num;
    EXEC SQL open c1 using sql descriptor 'd1';
    EXEC SQL open c1 using descriptor da;
    EXEC SQL open c1 with reoptimization;
    EXEC SQL open :curname;
    EXEC SQL fetch c1 into :num, :name :name_ind;
    EXEC SQL fetch next c2;
    EXEC SQL fetch prior c2;
    EXEC SQL fetch previous c2;
    EXEC SQL fetch first c2;
    EXEC SQL fetch last c2;
    EXEC SQL fetch current c2;
    EXEC SQL fetch absolute 5 c2;
    EXEC SQL fetch relative -2 c2;
    EXEC SQL fetch relative :pos c2 into :name;
    EXEC SQL fetch c6 using sql descriptor 'd1';
    EXEC SQL fetch c6 using descriptor da;
    EXEC SQL put c5 from :r;
    EXEC SQL put c5 using sql descriptor 'd1';
    EXEC SQL put c5 using descriptor da;
    EXEC SQL flush c5;
    EXEC SQL close c1;
    EXEC SQL free c1;
    EXEC SQL free s1;
    EXEC SQL free :curname;
    return 0;
}
