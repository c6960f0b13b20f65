/* With -xopen: extensions of X/Open at the end of their statement. */
void x(void)
{
    EXEC SQL DESCRIBE s1 INTO sqlda_ptr;
    EXEC SQL FETCH NEXT c1;
    EXEC SQL DELETE FROM t;
}
