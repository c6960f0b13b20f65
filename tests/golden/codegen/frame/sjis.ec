/* Client locale in Shift-JIS: the second byte of a character may equal a
 * backslash; the conversion steps whole characters, so it is copied as part
 * of its character and the quotes after it are still escaped. The output
 * holds raw Shift-JIS bytes and goes to mbquote before a C compiler. */
int main(void)
{
    EXEC SQL update t set s = "•\""a" where k = '•\';
    return 0;
}
