$define TABLE customers;
$define EMPTY;
$define COLS a,
        b;
EXEC SQL select COLS EMPTY from TABLE;
$undef TABLE;
EXEC SQL delete from TABLE;
