EXEC SQL begin declare section;
int n;
int main(void) { return 0; }
