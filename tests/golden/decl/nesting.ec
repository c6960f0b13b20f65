/* Structure definitions nested past 16 and blocks past 32. */
EXEC SQL BEGIN DECLARE SECTION;
struct s0 {
struct s1 {
struct s2 {
struct s3 {
struct s4 {
struct s5 {
struct s6 {
struct s7 {
struct s8 {
struct s9 {
struct s10 {
struct s11 {
struct s12 {
struct s13 {
struct s14 {
struct s15 {
struct s16 {
struct s17 {
int x;
} m;
} m;
} m;
} m;
} m;
} m;
} m;
} m;
} m;
} m;
} m;
} m;
} m;
} m;
} m;
} m;
} m;
} deep;
EXEC SQL END DECLARE SECTION;
void f(void)
{
{
{
{
{
{
{
{
{
{
{
{
{
{
{
{
{
{
{
{
{
{
{
{
{
{
{
{
{
{
{
{
{
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
