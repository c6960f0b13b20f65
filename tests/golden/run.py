#!/usr/bin/env python3
"""Golden tests for dunlin: every NAME.ec below this directory is translated
and its results compared byte for byte with the expectations beside it.

Beside NAME.ec, all optional:
  NAME.args             options placed before the input name (shell words)
  NAME.env              KEY=VALUE lines added to the environment
  NAME.c.expected       the expected output file NAME.c (absent: no NAME.c may be written)
  NAME.ic.expected      the expected NAME.ic (absent: no NAME.ic may be written)
  NAME.stderr.expected  the expected diagnostics (absent: none)
  NAME.status           the expected exit status (absent: 0)
  NAME.nocompile        the .c output is not handed to the C compiler
  NAME.styles           the code styles to translate NAME.ec in (shell words,
                        from STYLES; absent: the static style alone)

A style other than the static one translates NAME.ec as NAME_STYLE.ec, with
the style's options after NAME.args, and compares with the NAME_STYLE.*
expectations (NAME_STYLE.c.expected, NAME_STYLE.stderr.expected, ...): one
input gives the cases of every style it is shown in.

Each case runs in a fresh directory holding a copy of its own directory, so
include files beside it are found by relative names. The kit directory and the
case directory are written as $QUARNDIR and $CASEDIR in the compared texts.
Every .c output is compiled with gcc against the kit's headers once they exist.

With --wine the kit is a Windows kit tree (bin/dunlin.exe) and each case
runs under wine. Its text files end their lines in carriage return and
newline (outputs, the .ic file and the diagnostics are text-mode streams);
they are compared with the line ends turned into newlines, and the .c files
are not compiled.

  run.py --kit DIR [--update | --wine] [--jobs N] [FILTER...]
"""
import argparse
import os
import shlex
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
# Warning classes that generated code cannot avoid:
#  -Wunused-variable: a datetime or interval declaration gets a helper
#   variable "short __iesql<n>__ = (x).dt_qual = <qualifier>;" that exists
#   only to store the qualifier where a static initializer cannot;
#  -Wunused-but-set-variable: the thread-safe DECLARE allocates and fills the
#   input sqlda _SD<n> (the runtime keeps it as the thread's current input
#   list), but iec_dclcur receives only the counts.
CC_FLAGS = ["-std=c99", "-Wall", "-Wno-unused-variable", "-Wno-unused-but-set-variable",
            "-Werror", "-c"]


def read(path, binary=True):
    with open(path, "rb") as f:
        return f.read()


def normalise(data, kit, casedir, wine=False):
    if wine:
        data = data.replace(b"\r\n", b"\n")
    return data.replace(kit.encode(), b"$QUARNDIR").replace(casedir.encode(), b"$CASEDIR")


# The code styles: the suffix of a style's case name and its options.
STYLES = {"static": ("", []), "thread": ("_thread", ["-thread"])}


def styles_of(ec):
    path = ec[:-3] + ".styles"
    if not os.path.exists(path):
        return ["static"]
    styles = shlex.split(read(path).decode())
    unknown = [s for s in styles if s not in STYLES]
    if unknown or not styles:
        raise SystemExit("%s: unknown styles %s (known: %s)" % (path, unknown, " ".join(STYLES)))
    return styles


def run_case(ec, kit, update, wine=False, style="static"):
    source = ec[:-3]  # the inputs: NAME.ec, NAME.args, NAME.env, NAME.nocompile
    suffix, style_args = STYLES[style]
    base = source + suffix  # the expectations and the name of the case
    name = os.path.basename(base)
    srcdir = os.path.dirname(ec)
    failures = []
    with tempfile.TemporaryDirectory(prefix="golden-") as tmp:
        casedir = os.path.join(tmp, "case")
        shutil.copytree(srcdir, casedir, ignore=shutil.ignore_patterns("*.expected"))
        if suffix:
            shutil.copy(ec, os.path.join(casedir, name + ".ec"))
        env = dict(os.environ)
        env["QUARNDIR"] = kit
        env["TMPDIR"] = tmp
        if wine:
            env["TMP"] = tmp
        env.pop("CLIENT_LOCALE", None)
        if os.path.exists(source + ".env"):
            for line in read(source + ".env").decode().splitlines():
                if "=" in line:
                    k, v = line.split("=", 1)
                    env[k] = v.replace("$CASEDIR", casedir).replace("$QUARNDIR", kit)
        args = []
        if os.path.exists(source + ".args"):
            args = shlex.split(read(source + ".args").decode())
        args += style_args
        if wine:
            cmd = ["wine", os.path.join(kit, "bin", "dunlin.exe")] + args + [name + ".ec"]
        else:
            cmd = [os.path.join(kit, "bin", "dunlin")] + args + [name + ".ec"]
        try:
            p = subprocess.run(cmd, cwd=casedir, env=env, capture_output=True, timeout=120)
        except subprocess.TimeoutExpired:
            return ["timed out"]
        status = p.returncode
        if status > 127:
            status -= 256
        results = {
            ".stderr.expected": normalise(p.stderr, kit, casedir, wine),
            ".status": (str(status) + "\n").encode() if status != 0 else None,
        }
        for ext in (".c", ".ic"):
            out = os.path.join(casedir, name + ext)
            results[ext + ".expected"] = (normalise(read(out), kit, casedir, wine)
                                          if os.path.exists(out) else None)
        if results[".stderr.expected"] == b"":
            results[".stderr.expected"] = None
        for ext, got in results.items():
            path = base + ext
            want = read(path) if os.path.exists(path) else None
            if update:
                if got is None and want is not None:
                    os.remove(path)
                elif got is not None and got != want:
                    with open(path, "wb") as f:
                        f.write(got)
            elif got != want:
                failures.append("%s differs%s" % (ext.replace(".expected", "") or ext,
                                                 "" if want is not None else " (none expected)"))
                if got is not None and want is not None:
                    failures.append(diff(want, got))
                elif got is not None:
                    failures.append(got.decode(errors="replace")[:2000])
        cfile = os.path.join(casedir, name + ".c")
        header = os.path.join(kit, "incl", "vade", "sqlhdr.h")
        if (not wine and os.path.exists(cfile) and os.path.exists(header)
                and not os.path.exists(source + ".nocompile")):
            cc = subprocess.run(["gcc"] + CC_FLAGS + ["-I", os.path.join(kit, "incl", "vade"),
                                "-o", os.devnull, name + ".c"], cwd=casedir, capture_output=True)
            if cc.returncode != 0 or cc.stderr:
                failures.append("gcc: " + cc.stderr.decode(errors="replace")[:3000])
    return failures


def diff(want, got):
    import difflib
    lines = difflib.unified_diff(want.decode(errors="replace").splitlines(),
                                 got.decode(errors="replace").splitlines(),
                                 "expected", "actual", lineterm="", n=2)
    return "\n".join(list(lines)[:80])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--kit", required=True)
    ap.add_argument("--update", action="store_true")
    ap.add_argument("--wine", action="store_true")
    ap.add_argument("--jobs", type=int, default=1)
    ap.add_argument("filter", nargs="*")
    a = ap.parse_args()
    if a.update and a.wine:
        ap.error("the expectations are written from the native kit only")
    kit = os.path.abspath(a.kit)
    cases = []
    for root, _, files in os.walk(HERE):
        for f in sorted(files):
            if f.endswith(".ec"):
                path = os.path.join(root, f)
                for style in styles_of(path):
                    shown = path[:-3] + STYLES[style][0] + ".ec"
                    if not a.filter or any(x in shown for x in a.filter):
                        cases.append((shown, path, style))
    cases.sort()
    passed = failed = 0
    from concurrent.futures import ThreadPoolExecutor
    with ThreadPoolExecutor(max_workers=max(1, a.jobs)) as pool:
        outcomes = list(pool.map(lambda c: run_case(c[1], kit, a.update, a.wine, c[2]), cases))
    if a.wine:
        # wine itself now and then faults while a process starts or ends,
        # seldom and never on the same case twice; dunlin is deterministic,
        # so a case that fails again is a real failure.
        for i, ((shown, path, style), fails) in enumerate(zip(cases, outcomes)):
            if fails:
                print("retried under wine: %s" % os.path.relpath(shown, HERE))
                outcomes[i] = run_case(path, kit, a.update, a.wine, style)
    for (shown, _, _), fails in zip(cases, outcomes):
        rel = os.path.relpath(shown, HERE)
        if fails:
            failed += 1
            print("FAIL %s" % rel)
            for f in fails:
                print("    " + f.replace("\n", "\n    "))
        else:
            passed += 1
    print("golden: %d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
