/* Every token class that reaches a statement's text, keywords in any case,
   and "count" both as a function and as a host variable. */
EXEC SQL BEGIN DECLARE SECTION;
int count;
double price;
char name[20];
EXEC SQL END DECLARE SECTION;

int main(void)
{
    EXEC SQL SeLeCt CoUnT (*), sum(total_price) INTO :count, :price FROM items
        WHERE total_price >= 1.5 AND total_price<>.5 AND quantity != 1.
          AND unit_price <= 1e10 OR unit_price > 2E-3 OR stock_num = 12;
    EXEC SQL select fname || ' ' || lname into :name from customer
        where lname = 'O''Brien' or city = "say ""hi""" or fname = 'a
b' and customer_num = :count;
    EXEC SQL update stock set unit_price = unit_price * 1.05 - 0.5 / 2 + count
        where manu_code = 'HRO';
    return 0;
}
