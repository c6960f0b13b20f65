/* Shapes whose qualifier cannot be set draw a warning and get nothing. */
EXEC SQL BEGIN DECLARE SECTION;
datetime year to day grid[2][3];
struct with_names { char names[2][8]; datetime year to day d; } wn;
struct with_union { union { int i; long l; } u; datetime year to day d; } wu;
struct with_counts { int counts[4]; datetime year to day d; } wc;
EXEC SQL END DECLARE SECTION;

void f(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    struct with_union local;
    EXEC SQL END DECLARE SECTION;
    (void) local;
}
