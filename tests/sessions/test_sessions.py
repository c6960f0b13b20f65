#!/usr/bin/env python3
"""Scripted sessions of the window samples: every PROGRAM/NAME.script below
this directory runs as `PROGRAM --script NAME.script` in a fresh directory,
and its transcript is compared with NAME.out.

Beside NAME.script, all optional:
  NAME.env     KEY=VALUE lines added to the environment ($CASEDIR is the run's
               directory)
  NAME.bare    the run's directory gets no stores7 database (PROGRAM/bare
               makes that the default of a program, NAME.stores7 undoes it)
  NAME.setup   lines "FILE: SQL" run in order on the database FILE before the
               session (after stores7 is made), and "FILE< TEXT" writing TEXT
               and a newline into FILE
  NAME.query   a database file name on the first line, then SQL statements
               run on it after the session, one a line; their rows (values
               joined by "|") are compared with NAME.after
  NAME.status  the expected exit status (absent: 0)

A run of draw lines at one position is compared as its first and last two
lines and the number between, so a counter drawn ten thousand times stays readable.

With --wine the programs of a Windows kit (--kit, PROGRAM.exe) run under
wine and must give the same transcripts byte for byte; the databases are
made by the mkstores7 of a native kit (--native), SQLite's files being the
same on both.

  test_sessions.py [--update] [FILTER...]     (KIT_DIR names the kit tree)
  test_sessions.py --wine --kit WINKIT --native KIT [FILTER...]
"""
import argparse
import concurrent.futures
import os
import sqlite3
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
KIT = os.environ.get("KIT_DIR", "")
# How the programs run: natively, or as PROGRAM.exe under wine.
RUN = {"wine": False, "native": ""}


def fold_draws(text):
    out = []
    lines = text.split("\n")
    i = 0
    while i < len(lines):
        line = lines[i]
        if line.startswith("draw "):
            pos = " ".join(line.split(" ")[:3]) + " "
            j = i
            while j + 1 < len(lines) and lines[j + 1].startswith(pos):
                j += 1
            if j - i >= 3:
                out.append(line)
                out.append("... %d more %slines" % (j - i - 2, pos))
                out.extend(lines[j - 1:j + 1])
                i = j + 1
                continue
        out.append(line)
        i += 1
    return "\n".join(out)


def read(path):
    with open(path, encoding="utf-8", errors="surrogateescape") as f:
        return f.read()


def query_rows(casedir, query):
    lines = query.splitlines()
    db = os.path.join(casedir, lines[0].strip())
    out = []
    if not os.path.exists(db):
        return "no database %s\n" % lines[0].strip()
    con = sqlite3.connect(db)
    con.text_factory = lambda b: b.decode("utf-8", "surrogateescape")
    for sql in lines[1:]:
        if not sql.strip():
            continue
        out.append("> " + sql)
        try:
            for row in con.execute(sql):
                out.append("|".join("NULL" if v is None else str(v) for v in row))
        except sqlite3.Error as e:
            out.append("error: %s" % e)
    con.close()
    return "\n".join(out) + "\n"


def set_up(casedir, setup):
    for line in setup.splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        if "< " in line and (": " not in line or line.index("< ") < line.index(": ")):
            name, text = line.split("< ", 1)
            with open(os.path.join(casedir, name.strip()), "w") as f:
                f.write(text + "\n")
            continue
        name, sql = line.split(": ", 1)
        con = sqlite3.connect(os.path.join(casedir, name.strip()))
        con.execute(sql)
        con.commit()
        con.close()


def run_case(script, update):
    base = script[:-len(".script")]
    progdir = os.path.dirname(script)
    program = os.path.basename(progdir)
    failures = []
    # Under wine the many small writes and syncs of the database cost far
    # less in memory.
    shm = "/dev/shm" if RUN["wine"] and os.access("/dev/shm", os.W_OK) else None
    with tempfile.TemporaryDirectory(prefix="session-", dir=shm) as casedir:
        env = dict(os.environ, QUARNDIR=KIT, DBPATH=casedir, TERM="dumb")
        if RUN["wine"]:
            env["WINEPATH"] = os.path.join(KIT, "lib")
        env.pop("CLIENT_LOCALE", None)
        if os.path.exists(base + ".env"):
            for line in read(base + ".env").splitlines():
                if "=" in line:
                    k, v = line.split("=", 1)
                    env[k] = v.replace("$CASEDIR", casedir)
        bare = os.path.exists(os.path.join(progdir, "bare")) and not os.path.exists(base + ".stores7")
        if not bare and not os.path.exists(base + ".bare"):
            native = RUN["native"] or KIT
            r = subprocess.run([os.path.join(native, "bin", "mkstores7")], cwd=casedir,
                               env=dict(env, QUARNDIR=native), capture_output=True)
            if r.returncode != 0:
                return ["mkstores7 failed: " + r.stderr.decode(errors="replace")]
        if os.path.exists(base + ".setup"):
            set_up(casedir, read(base + ".setup"))
        try:
            command = [os.path.join(KIT, "bin", program), "--script", script]
            if RUN["wine"]:
                command = ["wine", command[0] + ".exe"] + command[1:]
            p = subprocess.run(command, cwd=casedir, env=env, capture_output=True, timeout=600)
        except subprocess.TimeoutExpired:
            return ["timed out"]
        got = {".out": fold_draws(p.stdout.decode("utf-8", "surrogateescape")),
               ".status": "%d\n" % p.returncode if p.returncode != 0 else None}
        if p.stderr:
            failures.append("stderr: " + p.stderr.decode(errors="replace")[:3000])
        if os.path.exists(base + ".query"):
            got[".after"] = query_rows(casedir, read(base + ".query"))
        for ext, text in got.items():
            path = base + ext
            want = read(path) if os.path.exists(path) else None
            if update:
                if text is None and want is not None:
                    os.remove(path)
                elif text is not None and text != want:
                    with open(path, "w", encoding="utf-8", errors="surrogateescape") as f:
                        f.write(text)
            elif text != want:
                failures.append("%s differs" % ext)
                failures.append(diff(want or "", text or ""))
    return failures


def diff(want, got):
    import difflib
    lines = difflib.unified_diff(want.splitlines(), got.splitlines(), "expected", "actual",
                                 lineterm="", n=2)
    return "\n".join(list(lines)[:80])


def main():
    ap = argparse.ArgumentParser()
    global KIT
    ap.add_argument("--update", action="store_true")
    ap.add_argument("--kit", help="the kit tree (default: $KIT_DIR)")
    ap.add_argument("--wine", action="store_true", help="run the kit's PROGRAM.exe under wine")
    ap.add_argument("--native", default="", help="the native kit whose mkstores7 is run")
    ap.add_argument("filter", nargs="*")
    a = ap.parse_args()
    KIT = os.path.abspath(a.kit) if a.kit else KIT
    RUN["wine"] = a.wine
    RUN["native"] = os.path.abspath(a.native) if a.native else ""
    if a.wine and a.update:
        print("--update writes the native transcripts; it does not go with --wine")
        return 2
    if not KIT:
        print("KIT_DIR is not set")
        return 2
    scripts = []
    for root, _, files in os.walk(HERE):
        for f in sorted(files):
            if f.endswith(".script"):
                path = os.path.join(root, f)
                if not a.filter or any(x in path for x in a.filter):
                    scripts.append(path)
    scripts.sort()
    failed = 0
    # The sessions are independent; most of their time is the database's.
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        results = list(pool.map(lambda s: run_case(s, a.update), scripts))
    for s, fails in zip(scripts, results):
        if fails:
            failed += 1
            print("FAIL %s" % os.path.relpath(s, HERE))
            for f in fails:
                print("    " + f.replace("\n", "\n    "))
    print("sessions: %d failed of %d" % (failed, len(scripts)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
