/* In a Shift-JIS locale a character whose second byte looks like a
   backslash stays one character: the quoted text ends at its own quote. */
int main(void)
{
    EXEC SQL delete from ŒÚ‹q where –¼‘O = '•\' and ƒƒ‚ = 'ƒ\' or ”Ô† = 1;
    return 0;
}
