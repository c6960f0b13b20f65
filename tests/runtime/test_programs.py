#!/usr/bin/env python3
"""End-to-end runs of embedded-SQL programs: each programs/NAME.ec is
translated by dunlin and compiled by the kit's driver (dcc), once in the
static style and once with -thread, and run in a fresh directory that holds a
new copy of the demonstration database (DBPATH points there). Its standard
output must equal programs/NAME.out; NAME.status, when present, holds the
expected exit status (else 0); NAME.styles the styles to run (else both);
NAME.args more arguments for the driver; NAME.runs how many times to run it (else once). The demonstration programs of samples/demo run
the same way, with their expectations here too.

  test_programs.py [FILTER...]   (runs the cases whose name contains a filter)
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
KIT = os.environ.get("KIT_DIR", "")
CASES = os.path.join(HERE, "programs")
DEMOS = os.path.join(os.environ.get("KIT_SOURCE_DIR", os.path.join(HERE, "..", "..")),
                     "samples", "demo")
FILTERS = []


def kit_env(extra=None):
    env = dict(os.environ)
    env["QUARNDIR"] = KIT
    env.pop("DBDATE", None)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1")
    if extra:
        env.update(extra)
    return env


class Stores:
    """One fresh stores7 per test run, copied into every case's directory."""
    path = None

    @classmethod
    def database(cls):
        if cls.path is None:
            d = tempfile.mkdtemp(prefix="stores-")
            r = subprocess.run([os.path.join(KIT, "bin", "mkstores7")], cwd=d, env=kit_env(),
                               capture_output=True, text=True)
            if r.returncode != 0:
                raise RuntimeError("mkstores7 failed: " + r.stderr)
            cls.path = os.path.join(d, "stores7.db")
        return cls.path


def source_of(name):
    demo = os.path.join(DEMOS, name + ".ec")
    return demo if os.path.exists(demo) else os.path.join(CASES, name + ".ec")


def build_and_run(name, style, run_env=None):
    """run_env: settings for the run that point the program at a server
    (the database file is then not copied)."""
    src = source_of(name)
    with tempfile.TemporaryDirectory(prefix="prog-") as tmp:
        shutil.copy(src, tmp)
        if run_env is None:
            shutil.copy(Stores.database(), tmp)
        args = [os.path.join(KIT, "bin", "dcc")]
        if style == "thread":
            args.append("-thread")
        extra = os.path.join(CASES, name + ".args")
        if os.path.exists(extra):
            with open(extra) as f:
                args += f.read().split()
        args += ["-std=c99", "-Wall", "-Wno-unused-variable", "-Wno-unused-label",
                 "-Wno-unused-but-set-variable", "-Werror", "-o", "prog", name + ".ec",
                 "-lpthread"]
        b = subprocess.run(args, cwd=tmp, env=kit_env(), capture_output=True, text=True)
        if b.returncode != 0:
            return None, "build failed:\n" + b.stdout + b.stderr, None
        env = {"DBPATH": tmp}
        env.update(run_env or {})
        runs = 1
        if os.path.exists(os.path.join(CASES, name + ".runs")):
            with open(os.path.join(CASES, name + ".runs")) as f:
                runs = int(f.read().strip())
        for _ in range(runs):
            r = subprocess.run(["./prog"], cwd=tmp, env=kit_env(env),
                               capture_output=True, text=True, timeout=120)
            if r.returncode != 0 or "Sanitizer" in r.stderr or "runtime error" in r.stderr:
                break
        return r.returncode, r.stdout, r.stderr


class ProgramTest(unittest.TestCase):
    def test_programs(self):
        names = sorted(f[:-3] for d in (CASES, DEMOS) if os.path.isdir(d)
                       for f in os.listdir(d) if f.endswith(".ec"))
        names = [n for n in names if not FILTERS or any(f in n for f in FILTERS)]
        self.assertTrue(names)
        for name in names:
            with open(os.path.join(CASES, name + ".out")) as f:
                want = f.read()
            status = 0
            if os.path.exists(os.path.join(CASES, name + ".status")):
                with open(os.path.join(CASES, name + ".status")) as f:
                    status = int(f.read().strip())
            styles = ("static", "thread")
            if os.path.exists(os.path.join(CASES, name + ".styles")):
                with open(os.path.join(CASES, name + ".styles")) as f:
                    styles = tuple(f.read().split())
            for style in styles:
                with self.subTest(program=name, style=style):
                    rc, out, err = build_and_run(name, style)
                    self.assertIsNotNone(rc, out)
                    self.assertEqual(out, want, err)
                    self.assertEqual(rc, status, err)
                    self.assertNotIn("runtime error", err)
                    self.assertNotIn("Sanitizer", err)


if __name__ == "__main__":
    FILTERS = sys.argv[1:]
    unittest.main(argv=sys.argv[:1])
