/* In a UTF-8 locale, letters of any script form names and quoted text keeps
   its bytes. */
int main(void)
{
    EXEC SQL delete from café where größe = 'für Änderung' and näme <> "日本語";
    return 0;
}
