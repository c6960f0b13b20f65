/* EXECUTE with USING before INTO: two input values and one output value,
 * then descriptors on both sides. The generated code is the same for either
 * order of the two clauses. */
EXEC SQL BEGIN DECLARE SECTION;
int a;
char b[10];
double c;
EXEC SQL END DECLARE SECTION;
struct sqlda *in_da;

int main(void)
{
    EXEC SQL execute q using :a, :b into :c;
    EXEC SQL execute q using descriptor in_da into sql descriptor 'dout';
    return 0;
}
