/* Stored procedures: CREATE PROCEDURE FROM a file, EXECUTE PROCEDURE with
 * and without INTO, a procedure that returns several rows through a cursor,
 * and one that does not exist. On SQLite, which keeps no procedures, each
 * statement is refused. */
#include <stdio.h>
EXEC SQL include sqlca;

static void show(const char *what)
{
    printf("%-24s %ld\n", what, (long) SQLCODE);
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int n, total, k;
    char word[16];
    EXEC SQL END DECLARE SECTION;
    FILE *f = fopen("proc.sql", "w");
    fputs("create procedure add_up(upto int, label char(10))\n"
          "  returning int, char(15);\n"
          "  define s, i int;\n"
          "  let s = 0;\n"
          "  for i = 1 to upto\n"
          "    let s = s + i;\n"
          "  end for;\n"
          "  if s > 10 then\n"
          "    return s, label || ' big';\n"
          "  elif s > 0 then\n"
          "    return s, label || ' small';\n"
          "  else\n"
          "    return 0, 'none';\n"
          "  end if;\n"
          "end procedure;\n", f);
    fclose(f);
    f = fopen("rows.sql", "w");
    fputs("create procedure first_keys(n int)\n"
          "  returning int;\n"
          "  define i int;\n"
          "  let i = 0;\n"
          "  while i < n\n"
          "    let i = i + 1;\n"
          "    return i * 10 with resume;\n"
          "  end while;\n"
          "end procedure;\n", f);
    fclose(f);
    /* A statement that fails leaves its INTO variables as they were. */
    total = 0;
    word[0] = '\0';

    EXEC SQL create database procs;
    EXEC SQL create procedure from 'proc.sql';
    show("create from file");
    EXEC SQL create procedure from 'rows.sql';
    show("create from file again");
    n = 4;
    EXEC SQL execute procedure add_up(:n, 'sum') into :total, :word;
    show("execute into");
    printf("  %d [%s]\n", total, word);
    EXEC SQL execute procedure add_up(2, 'sum') into :total, :word;
    printf("  %d [%s]\n", total, word);
    EXEC SQL declare c cursor for execute procedure first_keys(3);
    EXEC SQL open c;
    show("open procedure cursor");
    for (;;) {
        EXEC SQL fetch c into :k;
        if (SQLCODE != 0)
            break;
        printf("  row %d\n", k);
    }
    EXEC SQL close c;
    EXEC SQL execute procedure no_such(1);
    show("unknown procedure");
    EXEC SQL drop procedure first_keys;
    show("drop procedure");
    EXEC SQL close database;
    EXEC SQL drop database procs;
    return 0;
}
