/* sqldetach in a child process: the child starts without the parent's
 * connections and opens its own; the parent's database stays open and
 * usable after the child has ended. sqldone and sqlbreak outside a
 * request. */
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>
EXEC SQL include sqlca;

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int n;
    EXEC SQL END DECLARE SECTION;
    pid_t pid;
    int status = 0;

    EXEC SQL database stores7;
    EXEC SQL select count(*) into :n from state;
    printf("parent before: %ld %d\n", (long) SQLCODE, n);
    printf("outside a request: sqldone %d, sqlbreak %d\n", sqldone(), sqlbreak());
    fflush(stdout);
    pid = fork();
    if (pid == 0) {
        printf("child sqldetach %d\n", sqldetach());
        EXEC SQL select count(*) into :n from state;
        printf("child without a database: %ld\n", (long) SQLCODE);
        EXEC SQL database stores7;
        EXEC SQL select count(*) into :n from call_type;
        printf("child's own connection: %ld %d\n", (long) SQLCODE, n);
        fflush(stdout);
        exit(0);
    }
    waitpid(pid, &status, 0);
    printf("child ended %d\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    EXEC SQL select count(*) into :n from state;
    printf("parent after: %ld %d\n", (long) SQLCODE, n);
    return 0;
}
