#!/usr/bin/env python3
"""The end-to-end programs of test_programs.py and of the users' programs
(tests/usertest) once more, against a
PostgreSQL server: a throw-away server (pgserver.py) on 127.0.0.1, the
demonstration database made there by `mkstores7 --server`, and each case
run on a fresh copy of it with QUARNSERVER naming the server. The expected
output is the same NAME.out as on SQLite; a case whose result can
legitimately differ on a server is listed in DIFFERS_ON_SERVER with the
reason, and compares with NAME.pg.out.

  test_programs_pg.py [FILTER...]
"""
import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "usertest"))
import pgserver  # noqa: E402
import program_cases  # noqa: E402
import test_programs  # noqa: E402
import test_usertest  # noqa: E402
from program_cases import KIT, kit_env  # noqa: E402

FILTERS = []

# Cases that do not run against a server, each with its reason.
NOT_ON_SERVER = {
    "dbpath": "it tests where DBPATH finds database files, which a server does not use",
    "olddb": "it opens a database file that an earlier version of the SQLite backend made",
}

# Cases that do not give the SQLite result on a server yet.
NOT_YET = {}

# Cases whose server result legitimately differs, with the reason; they
# compare with NAME.pg.out. These are the runtime's programs; the users'
# programs (which have a dynprint of their own) all give the SQLite result.
DIFFERS_ON_SERVER = {
    "dynprint": "the catalog shows the server's own: the owner is the server's login, "
                "not the user running the program; every primary key has an index the "
                "server names, whose columns count as NOT NULL constraints too, and the "
                "indexes of SQLite's are not there; tables are numbered one after another, "
                "where SQLite counts its indexes and triggers between them; rows come in the "
                "server's order",
    "errors": "a file that is not a database is a matter of files: on a server the name "
              "is a database that does not exist (-329); and a server runs procedures, so "
              "one it lacks is unknown (-674) rather than refused (-1850)",
    "multistmt": "its trigger is written in SQLite's own form (BEGIN ... END), which a server "
                 "refuses as a syntax error",
    "stepfailure": "a server makes a result before it gives its first row: the plain "
                   "cursor's first FETCH already meets the value that is no date, and so "
                   "does the scroll cursor's OPEN, as its server cursor is held and so "
                   "made whole at once; a FETCH after an OPEN that failed gives -400",
    "procedures": "SQLite keeps no stored procedures and refuses their statements (-1850); "
                  "a server runs them",
}

SERVER = None


def setUpModule():
    global SERVER
    if not pgserver.available():
        raise unittest.SkipTest("PostgreSQL server programs are not installed")
    SERVER = pgserver.Server().start()
    r = subprocess.run([os.path.join(KIT, "bin", "mkstores7"), "--server", pgserver.SERVER_NAME,
                        "stores7_template"], env=kit_env(SERVER.env()), capture_output=True,
                       text=True)
    if r.returncode != 0:
        SERVER.remove()
        raise RuntimeError("mkstores7 --server failed: " + r.stdout + r.stderr)


def tearDownModule():
    if SERVER:
        SERVER.remove()


KEEP = ("postgres", "template0", "template1", "stores7_template")


def fresh_stores():
    """Drops what the last case made, then copies the demonstration database."""
    r = SERVER.psql("SELECT datname FROM pg_database", tuples=True)
    made = [d for d in r.stdout.split() if d not in KEEP]
    for sql in ["DROP DATABASE IF EXISTS \"%s\" WITH (FORCE)" % d for d in made] + \
            ["CREATE DATABASE stores7 TEMPLATE stores7_template"]:
        r = SERVER.psql(sql)
        if r.returncode != 0:
            raise RuntimeError(sql + ": " + r.stderr)


class ServerProgramTest(unittest.TestCase):
    maxDiff = None

    def test_programs(self):
        self.run_cases(program_cases.program_cases(FILTERS), test_programs.build_and_run,
                       DIFFERS_ON_SERVER)

    def test_user_programs(self):
        self.run_cases(program_cases.user_cases(FILTERS), test_usertest.build_and_run, {})

    def run_cases(self, cases, build_and_run, differs):
        cases = [c for c in cases if c.name not in NOT_ON_SERVER and c.name not in NOT_YET]
        for case in cases:
            self.assertEqual(case.has(".pg.out"), case.name in differs, case.name)
        env = dict(SERVER.env())
        env["QUARNSERVER"] = pgserver.SERVER_NAME
        program_cases.check_cases(
            self, cases, lambda case, style: build_and_run(case, style, env),
            output=lambda case: case.output(".pg.out" if case.name in differs else ".out"),
            before_each=fresh_stores)


if __name__ == "__main__":
    FILTERS = sys.argv[1:]
    unittest.main(argv=sys.argv[:1])
