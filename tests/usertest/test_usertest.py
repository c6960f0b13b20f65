#!/usr/bin/env python3
"""Programs written the way the kit's users write them: each NAME.ec here is
translated and compiled by the kit's driver (dcc) with gcc -Wall, in the
static style and with -thread, and run against a fresh copy of the
demonstration database. The header files beside the programs are copied
with them, for their include directives. Standard output must equal
NAME.out; NAME.status, when present, holds the expected exit status.

The programs in pending/ show faults not mended yet: their NAME.out holds
the right output, which they do not give today. They run only on request.

  test_usertest.py [--pending] [FILTER...]   (the programs whose name contains a filter)
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "runtime"))
from test_programs import KIT, Stores, kit_env  # noqa: E402

FILTERS = []
CASES = HERE


def build_and_run(name, style, run_env=None):
    """run_env: settings for the run that point the program at a server
    (the database file is then not copied)."""
    with tempfile.TemporaryDirectory(prefix="usertest-") as tmp:
        for d in {HERE, CASES}:
            for f in os.listdir(d):
                if f == name + ".ec" or f.endswith(".h"):
                    shutil.copy(os.path.join(d, f), tmp)
        if run_env is None:
            shutil.copy(Stores.database(), tmp)
        args = [os.path.join(KIT, "bin", "dcc")]
        if style == "thread":
            args.append("-thread")
        # The generated code declares a dummy variable for each local DATETIME
        # or INTERVAL (it sets the qualifier) and, with -thread, a binding
        # list pointer for DECLARE that it only assigns: gcc -Wall reports
        # both, so those two warnings stay off.
        args += ["-std=c99", "-Wall", "-Wno-unused-variable", "-Wno-unused-but-set-variable",
                 "-Werror", "-o", "prog", name + ".ec", "-lpthread"]
        env = kit_env({"CC": "gcc"})
        b = subprocess.run(args, cwd=tmp, env=env, capture_output=True, text=True)
        if b.returncode != 0:
            return None, "build failed:\n" + b.stdout + b.stderr, None
        run = {"DBPATH": tmp}
        run.update(run_env or {})
        r = subprocess.run(["./prog"], cwd=tmp, env=kit_env(run),
                           capture_output=True, text=True, timeout=120)
        return r.returncode, r.stdout, r.stderr


class UserProgramTest(unittest.TestCase):
    def test_programs(self):
        names = sorted(f[:-3] for f in os.listdir(CASES) if f.endswith(".ec"))
        names = [n for n in names if not FILTERS or any(f in n for f in FILTERS)]
        self.assertTrue(names)
        for name in names:
            with open(os.path.join(CASES, name + ".out")) as f:
                want = f.read()
            status = 0
            if os.path.exists(os.path.join(CASES, name + ".status")):
                with open(os.path.join(CASES, name + ".status")) as f:
                    status = int(f.read().strip())
            for style in ("static", "thread"):
                with self.subTest(program=name, style=style):
                    rc, out, err = build_and_run(name, style)
                    self.assertIsNotNone(rc, out)
                    self.assertEqual(out, want, err)
                    self.assertEqual(rc, status, err)
                    self.assertNotIn("runtime error", err)
                    self.assertNotIn("Sanitizer", err)


if __name__ == "__main__":
    FILTERS = sys.argv[1:]
    if FILTERS[:1] == ["--pending"]:
        CASES = os.path.join(HERE, "pending")
        FILTERS = FILTERS[1:]
    unittest.main(argv=sys.argv[:1])
