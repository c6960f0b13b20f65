/* Statement text: single spaces between tokens whatever the layout, a
 * double-quoted SQL string with its quotes escaped, a single-quoted one
 * unchanged (but for a bare double quote, which would end the C literal),
 * a "??" that must not become a trigraph in the C literal, and a statement
 * long enough to need a second literal. */
int main(void)
{
    EXEC SQL   update   customer
        set   fname = "Jo"   ,   lname = 'O''Neil',
              city = 'say "hi"'
        where   customer_num   =   101;
    EXEC SQL delete from notes where body like '%??(%';
    EXEC SQL insert into wide_table (column_number_001, column_number_002, column_number_003,
        column_number_004, column_number_005, column_number_006, column_number_007,
        column_number_008, column_number_009, column_number_010, column_number_011,
        column_number_012, column_number_013, column_number_014, column_number_015,
        column_number_016, column_number_017, column_number_018, column_number_019,
        column_number_020, column_number_021, column_number_022, column_number_023,
        column_number_024, column_number_025, column_number_026, column_number_027)
        values (1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
        21, 22, 23, 24, 25, 26, 27);
    return 0;
}
