#!/usr/bin/env python3
"""showcase, the demonstration browser, run as its users run it.

- runs/N.out: what `showcase --run N` prints, worked out by hand for the
  demonstrations whose output does not depend on the clock; each runs in a
  directory of its own with a fresh stores7 (runs/N.pg.out: the same on a
  server, where it differs; test_showcase_pg.py).
- sessions/NAME.script: a browser session under the scripted UI backend;
  NAME.transcript is its transcript, and NAME.files, when present, lists
  files of the working directory with the text each must hold afterwards
  ("== FILE" lines, each followed by the file's text).
- --list, an unknown number, and the clock-dependent demonstrations
  checked by shape.

With --wine WINKIT the same tests run WINKIT's showcase.exe under wine,
each directory getting a copy of the database --stores names. Transcripts
must be the same bytes; what --run and --list print is compared by lines
(a text-mode stream of Windows ends them with CR LF).

  test_showcase.py [--update] [FILTER...]
  test_showcase.py --wine WINKIT --stores stores7.db [FILTER...]
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "runtime"))
from test_programs import KIT, Stores, kit_env  # noqa: E402

UPDATE = False
FILTERS = []
SHOWCASE = os.path.join(KIT, "bin", "showcase")
WINE = {"kit": None, "stores": None}
# Demonstrations whose output differs in the 32-bit Windows program, and
# why; it is runs/N.win.out.
WINDOWS_ONLY = {
    "406": "a locator (cat_descr, cat_picture) takes 52 bytes with 32-bit pointers, not 64",
}


def run_output(name):
    """The file that holds what --run prints for demonstration name."""
    if WINE["kit"] and name in WINDOWS_ONLY:
        return os.path.join(HERE, "runs", name + ".win.out")
    return os.path.join(HERE, "runs", name + ".out")


def run_showcase(args, tmp, timeout=120):
    env = kit_env({"DBPATH": tmp, "VISUAL": "true", "EDITOR": "true"})
    command = [SHOWCASE] + args
    if WINE["kit"]:
        env.update(QUARNDIR=WINE["kit"], WINEPATH=os.path.join(WINE["kit"], "lib"))
        command = ["wine", os.path.join(WINE["kit"], "bin", "showcase.exe")] + args
    r = subprocess.run(command, cwd=tmp, env=env, capture_output=True, timeout=timeout)
    r.stdout = r.stdout.decode("utf-8", "surrogateescape")
    r.stderr = r.stderr.decode("utf-8", "replace")
    if WINE["kit"] and "--script" not in args:
        r.stdout = r.stdout.replace("\r\n", "\n")
    return r


def fresh_dir():
    # Under wine the many small writes and syncs of the database cost far
    # less in memory.
    shm = "/dev/shm" if WINE["kit"] and os.access("/dev/shm", os.W_OK) else None
    tmp = tempfile.mkdtemp(prefix="showcase-", dir=shm)
    shutil.copy(WINE["stores"] or Stores.database(), tmp)
    return tmp


def wanted(name):
    return not FILTERS or any(f in name for f in FILTERS)


def compare(case, path, actual):
    if UPDATE:
        with open(path, "w") as f:
            f.write(actual)
        return
    with open(path) as f:
        expected = f.read()
    case.assertEqual(expected, actual, path)


class RunTest(unittest.TestCase):
    def test_runs(self):
        names = sorted(f[:-4] for f in os.listdir(os.path.join(HERE, "runs"))
                       if f.endswith(".out") and not f.endswith((".pg.out", ".win.out")))
        self.assertTrue(names)
        for name in names:
            if not wanted(name):
                continue
            with self.subTest(demo=name):
                tmp = fresh_dir()
                try:
                    r = run_showcase(["--run", name], tmp)
                    self.assertEqual(r.returncode, 0, r.stderr)
                    self.assertEqual(r.stderr, "")
                    compare(self, run_output(name), r.stdout)
                finally:
                    shutil.rmtree(tmp)

    def test_every_demonstration_runs(self):
        tmp = fresh_dir()
        try:
            r = run_showcase(["--list"], tmp)
            self.assertEqual(r.returncode, 0)
            numbers = [int(line.split()[0]) for line in r.stdout.splitlines()]
            expected = (list(range(100, 106)) + list(range(200, 215)) + list(range(300, 310)) +
                        list(range(400, 409)) + list(range(500, 519)) + list(range(600, 606)) +
                        list(range(700, 703)) + [800] + list(range(900, 924)))
            self.assertEqual(numbers, expected)
            for n in numbers:
                if not wanted(str(n)):
                    continue
                with self.subTest(demo=n):
                    r = run_showcase(["--run", str(n)], tmp)
                    self.assertEqual(r.returncode, 0, r.stderr)
        finally:
            shutil.rmtree(tmp)

    def test_list_and_unknown_numbers(self):
        tmp = fresh_dir()
        try:
            r = run_showcase(["--list"], tmp)
            lines = r.stdout.splitlines()
            self.assertEqual(lines[0], "100 blobget.ec blobget - a BYTE column into a file")
            self.assertEqual(lines[-1], "923 invmuldb.ec invmuldbl - interval times a number")
            for bad in ["106", "99", "924", "0"]:
                r = run_showcase(["--run", bad], tmp)
                self.assertEqual(r.returncode, 1, bad)
                self.assertEqual(r.stdout, "")
        finally:
            shutil.rmtree(tmp)

    def test_clock_demonstrations(self):
        tmp = fresh_dir()
        try:
            r = run_showcase(["--run", "907"], tmp)
            self.assertRegex(r.stdout, r"^today is \d\d/\d\d/\d\d\d\d\n$")
            r = run_showcase(["--run", "908"], tmp)
            self.assertRegex(r.stdout, r"^now, year to second: \d{4}-\d\d-\d\d \d\d:\d\d:\d\d\n"
                                       r"now, hour to minute: \d\d:\d\d\n$")
        finally:
            shutil.rmtree(tmp)


def read_files(path):
    files = {}
    name = None
    with open(path) as f:
        for line in f:
            m = re.match(r"^== (.*)\n$", line)
            if m:
                name = m.group(1)
                files[name] = ""
            elif name is not None:
                files[name] += line
    return files


def unescape(text):
    out, i = "", 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            i += 1
            out += {"t": "\t", "n": "\n", "r": "\r"}.get(text[i], text[i])
        else:
            out += c
        i += 1
    return out


# The answers a browser session gives the input dialogs of a demonstration.
INPUTS = {601: ["set 2100 HRO", "click 1"], 404: ["set 2100 HRO", "click 1"]}
QUEUED = {600: ["answer no"]}


class BrowserRunTest(unittest.TestCase):
    def test_every_demonstration_in_the_browser(self):
        """Every demonstration run from the browser: the output list shows
        what --run prints for it, less the message boxes."""
        tmp = fresh_dir()
        try:
            listing = run_showcase(["--list"], tmp).stdout.splitlines()
            numbers = [int(line.split()[0]) for line in listing]
            script = []
            for n in numbers:
                script += ["select 1000 %d" % (n // 100 - 1), "select 1001 %d" % (n % 100),
                           "click 1002"] + QUEUED.get(n, []) + ["click 1007"]
                script += INPUTS.get(n, []) + ["list 1013", "click 1008"]
            script.append("click 1004")
            path = os.path.join(tmp, "all.script")
            with open(path, "w") as f:
                f.write("\n".join(script) + "\n")
            r = run_showcase(["--script", path], tmp, timeout=600)
            self.assertEqual(r.stderr, "")
            self.assertTrue(r.stdout.endswith("exit 0\n"), r.stdout[-500:])
            runs = r.stdout.split('dialog "View and Run Code Window" opened\n')[1:]
            self.assertEqual(len(runs), len(numbers))
            for n, transcript in zip(numbers, runs):
                path = run_output(str(n))
                if not os.path.exists(path) or n == 404:
                    continue
                with self.subTest(demo=n):
                    shown = [unescape(line[len("item 1013: "):])
                             for line in transcript.splitlines() if line.startswith("item 1013: ")]
                    with open(path) as f:
                        expected = [line for line in f.read().splitlines()
                                    if not line.startswith(("box ", "answer "))]
                    self.assertEqual(expected, shown)
        finally:
            shutil.rmtree(tmp)


class SessionTest(unittest.TestCase):
    def test_sessions(self):
        d = os.path.join(HERE, "sessions")
        names = sorted(f[:-7] for f in os.listdir(d) if f.endswith(".script"))
        self.assertTrue(names)
        for name in names:
            if not wanted(name):
                continue
            with self.subTest(session=name):
                tmp = fresh_dir()
                try:
                    r = run_showcase(["--script", os.path.join(d, name + ".script")], tmp)
                    self.assertEqual(r.stderr, "")
                    compare(self, os.path.join(d, name + ".transcript"), r.stdout)
                    files = os.path.join(d, name + ".files")
                    if os.path.exists(files) and not UPDATE:
                        for fname, text in read_files(files).items():
                            with open(os.path.join(tmp, fname)) as f:
                                self.assertEqual(text, f.read(), name + ": " + fname)
                finally:
                    shutil.rmtree(tmp)


if __name__ == "__main__":
    args = sys.argv[1:]
    if "--update" in args:
        UPDATE = True
        args.remove("--update")
    for option in ("--wine", "--stores"):
        if option in args:
            i = args.index(option)
            WINE[option[2:].replace("wine", "kit")] = os.path.abspath(args[i + 1])
            del args[i:i + 2]
    if WINE["kit"] and (UPDATE or not WINE["stores"]):
        sys.exit("--wine needs --stores and does not go with --update")
    FILTERS = [a for a in args if not a.startswith("-")]
    unittest.main(argv=[sys.argv[0]] + [a for a in args if a.startswith("-")])
