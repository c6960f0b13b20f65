/* Host declarations shared by the region programs: included by the
 * preprocessor, so dunlin sees them too. */
EXEC SQL BEGIN DECLARE SECTION;
struct region_total {
    char state[3];
    int customers;
    int orders;
    dec_t value;
};
EXEC SQL END DECLARE SECTION;
