"""The program cases that the end-to-end runners share: test_programs.py
(SQLite), test_programs_pg.py (a server), tests/usertest/test_usertest.py
(users' programs), wine_programs.py (the Windows kit) and threads_tsan.py
(ThreadSanitizer). A case is a NAME.ec with its expectations beside it:

  NAME.out      the expected standard output
  NAME.pg.out   the expected output on a server, where it differs
  NAME.status   the expected exit status (absent: 0)
  NAME.styles   the code styles to build it in (absent: static and thread)
  NAME.args     more arguments for the compile driver
  NAME.runs     how many times to run it (absent: once)

A case is built by the kit's compile driver (dcc) in a fresh directory,
beside a new copy of the demonstration database, and run there.
"""
import os
import shutil
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
KIT = os.environ.get("KIT_DIR", "")
SOURCE = os.environ.get("KIT_SOURCE_DIR", os.path.join(HERE, "..", ".."))
PROGRAMS = os.path.join(HERE, "programs")
DEMOS = os.path.join(SOURCE, "samples", "demo")
USER_PROGRAMS = os.path.join(HERE, "..", "usertest")
STYLES = ("static", "thread")
# What gcc -Wall reports of generated code that the code cannot avoid: a
# dummy variable per local DATETIME or INTERVAL (it sets the qualifier) and,
# with -thread, a binding list pointer for DECLARE that it only assigns.
GENERATED_CODE_WARNINGS_OFF = ["-Wno-unused-variable", "-Wno-unused-but-set-variable"]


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


class Case:
    """A program: its source, the files copied beside it, and the
    expectations in the directory cases."""

    def __init__(self, name, source, cases, companions=()):
        self.name = name
        self.source = source
        self.cases = cases
        self.companions = list(companions)

    def read(self, ext, default=None):
        path = os.path.join(self.cases, self.name + ext)
        if not os.path.exists(path):
            return default
        with open(path) as f:
            return f.read()

    def has(self, ext):
        return os.path.exists(os.path.join(self.cases, self.name + ext))

    def output(self, ext=".out"):
        return self.read(ext)

    def status(self):
        return int(self.read(".status", "0").strip())

    def styles(self):
        return tuple(self.read(".styles", " ".join(STYLES)).split())

    def args(self):
        return self.read(".args", "").split()

    def runs(self):
        return int(self.read(".runs", "1").strip())


def program_cases(filters=()):
    """The programs of programs/ and the demonstrations of samples/demo
    (their expectations are in programs/ too)."""
    cases = []
    for d in (PROGRAMS, DEMOS):
        if not os.path.isdir(d):
            continue
        for f in os.listdir(d):
            if f.endswith(".ec"):
                cases.append(Case(f[:-3], os.path.join(d, f), PROGRAMS))
    return select(cases, filters)


def user_cases(filters=(), cases_dir=USER_PROGRAMS):
    """The users' programs; every header file beside them goes with each."""
    headers = [os.path.join(d, f) for d in sorted({USER_PROGRAMS, cases_dir})
               for f in sorted(os.listdir(d)) if f.endswith(".h")]
    cases = [Case(f[:-3], os.path.join(cases_dir, f), cases_dir, headers)
             for f in os.listdir(cases_dir) if f.endswith(".ec")]
    return select(cases, filters)


def select(cases, filters):
    return sorted((c for c in cases if not filters or any(f in c.name for f in filters)),
                  key=lambda c: c.name)


def build_and_run(case, style, cflags, run_env=None, build_env=None):
    """Builds the case with dcc (-thread in the thread style, then NAME.args
    and cflags) and runs it NAME.runs times, stopping at a failing run:
    (status, stdout, stderr) of the last run, or (None, why, None) when the
    build failed. run_env: settings that point the program at a server (the
    database file is then not copied)."""
    with tempfile.TemporaryDirectory(prefix="prog-") as tmp:
        for f in [case.source] + case.companions:
            shutil.copy(f, tmp)
        if run_env is None:
            shutil.copy(Stores.database(), tmp)
        args = [os.path.join(KIT, "bin", "dcc")]
        if style == "thread":
            args.append("-thread")
        args += case.args() + cflags + ["-o", "prog", case.name + ".ec", "-lpthread"]
        b = subprocess.run(args, cwd=tmp, env=kit_env(build_env), capture_output=True, text=True)
        if b.returncode != 0:
            return None, "build failed:\n" + b.stdout + b.stderr, None
        env = {"DBPATH": tmp}
        env.update(run_env or {})
        for _ in range(case.runs()):
            r = subprocess.run(["./prog"], cwd=tmp, env=kit_env(env),
                               capture_output=True, text=True, timeout=120)
            if r.returncode != 0 or "Sanitizer" in r.stderr or "runtime error" in r.stderr:
                break
        return r.returncode, r.stdout, r.stderr


def check_cases(test, cases, run, output=lambda case: case.output(), before_each=None):
    """Runs every case in each of its styles as a subtest of test:
    run(case, style) gives (status, stdout, stderr); the output must equal
    output(case), the status the case's, and no sanitizer may report."""
    for case in cases:
        want = output(case)
        for style in case.styles():
            with test.subTest(program=case.name, style=style):
                if before_each:
                    before_each()
                rc, out, err = run(case, style)
                test.assertIsNotNone(rc, out)
                test.assertEqual(out, want, err)
                test.assertEqual(rc, case.status(), err)
                test.assertNotIn("runtime error", err)
                test.assertNotIn("Sanitizer", err)
