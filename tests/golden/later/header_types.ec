/* The integer typedefs of the kit's headers bind as the types they name
   and are written back by their names; a typedef the program makes of the
   same name comes first. */
EXEC SQL BEGIN DECLARE SECTION;
int4 day;
int2 small[3];
mint m;
mlong l;
const int4 *p;
struct { int4 a; int2 b; } r;
EXEC SQL END DECLARE SECTION;

void reads(void)
{
    EXEC SQL select order_date, customer_num, order_num, ship_weight into :day, :small[0], :m, :l from orders;
    EXEC SQL select order_date, customer_num into :r.a, :r.b from orders where order_date = :*p;
}

void own(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    typedef double mlong;
    mlong x;
    EXEC SQL END DECLARE SECTION;
    EXEC SQL select ship_weight into :x from orders;
}
