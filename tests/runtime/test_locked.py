#!/usr/bin/env python3
"""A database that another process keeps locked: the statement waits for a
bounded time, then fails with -1891 and its text; once the lock is gone the
same program's statements succeed."""
import os
import sqlite3
import subprocess
import tempfile
import unittest

KIT = os.environ.get("KIT_DIR", "")

PROGRAM = r'''
#include <stdio.h>
EXEC SQL include sqlca;
int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int n;
    char text[120];
    EXEC SQL END DECLARE SECTION;
    EXEC SQL database lk;
    printf("database %ld\n", (long) SQLCODE);
    EXEC SQL insert into t values (1);
    rgetmsg((int) SQLCODE, text, (int) sizeof text);
    printf("insert %ld %s\n", (long) SQLCODE, SQLCODE < 0 ? text : "");
    EXEC SQL select count(*) into :n from t;
    printf("select %ld\n", (long) SQLCODE);
    return 0;
}
'''


class LockedTest(unittest.TestCase):
    def test_locked_database(self):
        env = dict(os.environ, QUARNDIR=KIT)
        with tempfile.TemporaryDirectory() as tmp:
            with open(os.path.join(tmp, "lock.ec"), "w") as f:
                f.write(PROGRAM)
            b = subprocess.run([os.path.join(KIT, "bin", "dcc"), "-o", "lock", "lock.ec"],
                               cwd=tmp, env=env, capture_output=True, text=True)
            self.assertEqual(b.returncode, 0, b.stderr)
            db = sqlite3.connect(os.path.join(tmp, "lk.db"), isolation_level=None)
            db.execute("create table t (n integer)")
            db.execute("begin exclusive")
            env["DBPATH"] = tmp
            env["DBLOCKWAIT"] = "3000"
            r = subprocess.run(["./lock"], cwd=tmp, env=env, capture_output=True, text=True,
                               timeout=60)
            self.assertEqual(r.stdout, "database 0\n"
                             "insert -1891 The database is locked by another program; "
                             "gave up waiting.\nselect -1891\n", r.stderr)
            db.execute("rollback")
            db.close()
            r = subprocess.run(["./lock"], cwd=tmp, env=env, capture_output=True, text=True,
                               timeout=60)
            self.assertEqual(r.stdout, "database 0\ninsert 0 \nselect 0\n", r.stderr)


if __name__ == "__main__":
    unittest.main()
