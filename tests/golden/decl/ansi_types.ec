/* With -ansi, host types outside ANSI SQL draw a warning per declaration. */
EXEC SQL BEGIN DECLARE SECTION;
long plain;
short s;
int i;
char c[4];
string name[8];
double d;
datetime year to day day;
struct { float f; } rec;
EXEC SQL END DECLARE SECTION;
