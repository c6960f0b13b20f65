/* sqldetach in a child process: the child starts without the parent's
 * connections and opens its own; the parent's database stays open and
 * usable after the child has ended. sqldone and sqlbreak outside a
 * request. Windows has no fork: there the child is the program started
 * again with the argument "child". */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#ifdef _WIN32
#include <process.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif
EXEC SQL include sqlca;

static void child(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int n;
    EXEC SQL END DECLARE SECTION;

    printf("child sqldetach %d\n", sqldetach());
    EXEC SQL select count(*) into :n from state;
    printf("child without a database: %ld\n", (long) SQLCODE);
    EXEC SQL database stores7;
    EXEC SQL select count(*) into :n from call_type;
    printf("child's own connection: %ld %d\n", (long) SQLCODE, n);
    fflush(stdout);
    exit(0);
}

int main(int argc, char **argv)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int n;
    EXEC SQL END DECLARE SECTION;
    int status = 0;

    if (argc > 1 && strcmp(argv[1], "child") == 0)
        child();
    EXEC SQL database stores7;
    EXEC SQL select count(*) into :n from state;
    printf("parent before: %ld %d\n", (long) SQLCODE, n);
    printf("outside a request: sqldone %d, sqlbreak %d\n", sqldone(), sqlbreak());
    fflush(stdout);
#ifdef _WIN32
    status = (int) _spawnl(_P_WAIT, argv[0], argv[0], "child", (char *) 0);
    printf("child ended %d\n", status);
#else
    {
        pid_t pid = fork();
        if (pid == 0)
            child();
        waitpid(pid, &status, 0);
        printf("child ended %d\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
#endif
    EXEC SQL select count(*) into :n from state;
    printf("parent after: %ld %d\n", (long) SQLCODE, n);
    return 0;
}
