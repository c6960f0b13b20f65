#!/usr/bin/env python3
"""The demonstrations of showcase on a PostgreSQL server: the same `--run N`
outputs as on SQLite (runs/N.out), against stores7 made on a throw-away
server with `mkstores7 --server`. Where a result legitimately differs, the
server's output is runs/N.pg.out, and the reason stands in SERVER_ONLY.

  test_showcase_pg.py [FILTER...]     (skips when no server can be started)
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "runtime"))
import pgserver  # noqa: E402
from test_programs import KIT, kit_env  # noqa: E402

FILTERS = []
SHOWCASE = os.path.join(KIT, "bin", "showcase")

# Why a demonstration's output on the server differs from SQLite's.
SERVER_ONLY = {
    "604": "the server keeps stored procedures: the procedure is created, run and dropped",
}
# Demonstrations left out on the server, and why.
LEFT_OUT = {
    "102": "the system catalog tables are read from SQLite's schema only",
    "103": "the system catalog tables are read from SQLite's schema only",
    "104": "the system catalog tables are read from SQLite's schema only",
    "105": "the system catalog tables are read from SQLite's schema only",
}
# Run last: it sets prices of stores7 to null.
LAST = ["404"]


@unittest.skipUnless(pgserver.available(), "PostgreSQL is not installed")
class ServerRunTest(unittest.TestCase):
    def test_runs_on_the_server(self):
        runs = os.path.join(HERE, "runs")
        names = sorted(f[:-4] for f in os.listdir(runs)
                       if f.endswith(".out") and not f.endswith((".pg.out", ".win.out")))
        names = [n for n in names if n not in LEFT_OUT and n not in LAST] + LAST
        names = [n for n in names if not FILTERS or any(f in n for f in FILTERS)]
        tmp = tempfile.mkdtemp(prefix="showcase-pg-")
        try:
            with pgserver.Server() as server:
                env = kit_env(server.env())
                env.update({"DBPATH": tmp, "QUARNSERVER": pgserver.SERVER_NAME})
                r = subprocess.run([os.path.join(KIT, "bin", "mkstores7"), "--server",
                                    pgserver.SERVER_NAME], cwd=tmp, env=env,
                                   capture_output=True, text=True)
                self.assertEqual(r.returncode, 0, r.stderr)
                for name in names:
                    with self.subTest(demo=name):
                        expected = os.path.join(runs, name + ".pg.out")
                        if name not in SERVER_ONLY:
                            expected = os.path.join(runs, name + ".out")
                        r = subprocess.run([SHOWCASE, "--run", name], cwd=tmp, env=env,
                                           capture_output=True, text=True, timeout=120)
                        self.assertEqual(r.returncode, 0, r.stderr)
                        with open(expected) as f:
                            self.assertEqual(f.read(), r.stdout)
        finally:
            shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    FILTERS = [a for a in sys.argv[1:] if not a.startswith("-")]
    unittest.main(argv=[sys.argv[0]] + [a for a in sys.argv[1:] if a.startswith("-")])
