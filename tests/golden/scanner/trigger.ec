/* The commas between the actions of a trigger, whatever the case of the
   action words; a comma inside an action's parentheses is a plain one. */
int main(void)
{
    EXEC SQL create trigger upd_t update of price on stock
        referencing old as o for each row
        (insert into log values (o.price, 1), UPDATE totals set n = n + 1,
         Delete from pending where stock_num = o.stock_num);
    return 0;
}
