/* A typedef of a basic type, made with "$typedef" or inside a declare
   section, used later. */
$typedef int myint;
$typedef char name_t[20];
$myint count;
EXEC SQL BEGIN DECLARE SECTION;
typedef unsigned long long wide_t;
name_t who;
wide_t big;
EXEC SQL END DECLARE SECTION;

void g(void)
{
    $select a, b, c into :count, :who, :big from t;
}
