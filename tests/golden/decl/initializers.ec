/* Qualifiers set at file scope, for statics and for automatic variables. */
EXEC SQL BEGIN DECLARE SECTION;
datetime year to day d;
datetime year to fraction(3) stamps[2];
interval day(3) to second span;
datetime hour to minute *dp;
extern datetime year to second outside;
dtime_t unset;
typedef datetime year to month month_t;
month_t start;
struct event {
    int id;
    char title[20];
    decimal(10,2) cost;
    datetime year to day on;
    interval hour to minute length;
    datetime year to day *seen;
    struct { interval day to day gap; } inner;
} ev, evs[2];
EXEC SQL END DECLARE SECTION;

void f(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    datetime year to day today;
    interval hour to second laps[2];
    static datetime year to minute kept;
    struct event local, locals[2];
    month_t m;
    datetime year to day mixed, *mp, later;
    EXEC SQL END DECLARE SECTION;
    (void) today; (void) laps; (void) kept; (void) local; (void) locals; (void) m;
    (void) mixed; (void) mp; (void) later;
}
