/* Items of the wrong form or for the wrong host type are reported. */
EXEC SQL BEGIN DECLARE SECTION;
int n;
char text[20];
EXEC SQL END DECLARE SECTION;

int main(void)
{
    EXEC SQL get descriptor 'd' value 1 :n = COUNT;
    EXEC SQL get descriptor 'd' value 1 :text = LENGTH;
    EXEC SQL get diagnostics :n = MESSAGE_LENGTH;
    EXEC SQL get diagnostics exception 1 :n = NUMBER;
    return 0;
}
