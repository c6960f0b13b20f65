#!/usr/bin/env python3
"""The end-to-end programs of programs/ (and samples/demo) built with a
Windows kit and run under wine: dunlin.exe translates each NAME.ec (in the
static style and with -thread), the cross compiler compiles it against the
kit's incl/vade and links sqlrun.dll's import library, and the program runs
against a fresh copy of the demonstration database. Its standard output,
with the carriage returns of the text-mode stream taken out, must equal
programs/NAME.out; the other files of a case mean what they mean to
program_cases.py.

  wine_programs.py --kit WINKIT --stores stores7.db [--jobs N] [FILTER...]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_cases  # noqa: E402

CC = "i686-w64-mingw32-gcc"
# Programs that do not run in the Windows kit yet, and why.
KNOWN = {
    "olddb": "it makes its database through SQLite's own library, which the Windows kit does "
             "not ship apart from sqlrun.dll",
}
# A program that includes one of these headers is written for POSIX
# (processes, sockets, terminals) and does not run on Windows, unless it
# has a Windows form of its own (code under _WIN32).
POSIX_ONLY = ("sys/wait.h", "sys/socket.h", "sys/mman.h", "termios.h", "poll.h", "sys/un.h")


def posix_only(case):
    with open(case.source, "rb") as f:
        text = f.read()
    return b"_WIN32" not in text and any(b"<" + h.encode() + b">" in text for h in POSIX_ONLY)


# Options of the compile driver that dunlin takes.
DUNLIN_OPTIONS = ("-E", "-local", "-ansi", "-xopen", "-nowarn", "-icheck")


def build_and_run(kit, stores, case, style):
    try:
        return build_and_run_once(kit, stores, case, style)
    except subprocess.TimeoutExpired as e:
        return None, "timed out: %s" % " ".join(e.cmd), ""


def build_and_run_once(kit, stores, case, style):
    name = case.name
    env = dict(os.environ, QUARNDIR=kit, WINEPATH=os.path.join(kit, "lib"))
    env.pop("DBDATE", None)
    with tempfile.TemporaryDirectory(prefix="winprog-") as tmp:
        shutil.copy(case.source, tmp)
        shutil.copy(stores, tmp)
        dunlin_args, cc_args = [], []
        for a in case.args():
            if a.startswith(DUNLIN_OPTIONS):
                dunlin_args.append("-i" if a == "-icheck" else a)
            else:
                cc_args.append(a)
        if style == "thread":
            dunlin_args.append("-thread")
        env["TMP"] = tmp
        d = subprocess.run(["wine", os.path.join(kit, "bin", "dunlin.exe")] + dunlin_args +
                           [name + ".ec"], cwd=tmp, env=env, capture_output=True, timeout=120)
        if d.returncode != 0:
            return None, "dunlin.exe failed:\n" + d.stderr.decode(errors="replace"), ""
        c = subprocess.run([CC, "-std=c99", "-Wall", "-Wno-unused-variable", "-Wno-unused-label",
                            "-Wno-unused-but-set-variable", "-Werror"] + cc_args +
                           ["-I", os.path.join(kit, "incl", "vade"), "-o", "prog.exe",
                            name + ".c", "-L", os.path.join(kit, "lib"), "-lsqlrun"],
                           cwd=tmp, capture_output=True, text=True)
        if c.returncode != 0:
            return None, "build failed:\n" + c.stdout + c.stderr, ""
        env["DBPATH"] = tmp
        for _ in range(case.runs()):
            r = subprocess.run(["wine", "prog.exe"], cwd=tmp, env=env, capture_output=True,
                               timeout=120)
            if r.returncode != 0:
                break
        return (r.returncode, r.stdout.replace(b"\r\n", b"\n").decode(errors="replace"),
                r.stderr.decode(errors="replace"))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--kit", required=True)
    ap.add_argument("--stores", required=True)
    ap.add_argument("--jobs", type=int, default=1)
    ap.add_argument("filter", nargs="*")
    a = ap.parse_args()
    kit = os.path.abspath(a.kit)
    cases = program_cases.program_cases(a.filter)
    for c in cases:
        if c.name in KNOWN:
            print("known not to run on Windows yet: %s (%s)" % (c.name, KNOWN[c.name]))
        elif posix_only(c):
            print("not run on Windows: %s (a POSIX program)" % c.name)
    cases = [c for c in cases if c.name not in KNOWN and not posix_only(c)]
    runs = [(c, s) for c in cases for s in c.styles()]
    with ThreadPoolExecutor(max_workers=max(1, a.jobs)) as pool:
        results = list(pool.map(lambda r: build_and_run(kit, os.path.abspath(a.stores), *r), runs))
    # wine itself now and then faults while a process starts or ends; a
    # program that fails is built and run once more, from a fresh directory,
    # and counts as failed only if it fails again.
    for i, ((case, style), (rc, out, _)) in enumerate(zip(runs, results)):
        if rc != case.status() or out != case.output():
            print("retried under wine: %s (%s)" % (case.name, style))
            results[i] = build_and_run(kit, os.path.abspath(a.stores), case, style)
    failed = 0
    for (case, style), (rc, out, err) in zip(runs, results):
        want = case.output()
        if rc != case.status() or out != want:
            failed += 1
            print("FAIL %s (%s): status %s" % (case.name, style, rc))
            if rc is None:
                print("    " + out[:3000].replace("\n", "\n    "))
            else:
                import difflib
                d = difflib.unified_diff((want or "").splitlines(), out.splitlines(),
                                         "expected", "actual", lineterm="", n=1)
                print("    " + "\n    ".join(list(d)[:40]))
                if err:
                    print("    stderr: " + err[:1000])
    print("programs under wine: %d of %d runs failed" % (failed, len(runs)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
