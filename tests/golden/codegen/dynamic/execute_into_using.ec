/* EXECUTE with INTO before USING: two input values and one output value,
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
    EXEC SQL execute q into :c using :a, :b;
    EXEC SQL execute q into sql descriptor 'dout' using descriptor in_da;
    return 0;
}
