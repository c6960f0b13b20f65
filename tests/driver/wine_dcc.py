#!/usr/bin/env python3
"""The compile driver of a Windows kit, dcc.exe, under wine: its usage and
exit statuses, the compiler command lines it makes (DCC_DRYRUN prints them
instead of running them: a compiler for Windows does not run under wine
here), and a program built by running such a line with the cross compiler.
dcc.exe finds its kit from its own place (QUARNDIR unset), so the command
lines hold the kit's Windows path.

  wine_dcc.py --kit WINKIT
"""
import argparse
import os
import shlex
import subprocess
import sys
import tempfile

CROSS_CC = "i686-w64-mingw32-gcc"
# Includes a header for dunlin from a relative -I directory with a blank in
# its name (dunlin runs in src/, so dcc must make it absolute), uses a name
# defined with -ED, and opens a database through sqlrun.dll.
SOURCE = (b'EXEC SQL include "spaced.h";\n#include <stdio.h>\nEXEC SQL include sqlca;\n'
          b"int main(void)\n{\n    EXEC SQL create database made;\n"
          b'    printf("%ld %d\\n", (long) SQLCODE, from_spaced + N);\n    return 0;\n}\n')


def windows_path(path):
    """An absolute path as wine's programs see it: on drive Z:, which is /."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def split_windows(line):
    """A Windows command line split into arguments (double quotes group,
    backslashes are plain)."""
    lex = shlex.shlex(line, posix=True)
    lex.whitespace_split = True
    lex.escape = ""
    lex.commenters = ""
    return list(lex)


def unix_path(arg):
    """Z:\\dir\\file (wine's drive for /) as /dir/file; other text as it is."""
    for prefix in ("-I", "-L", ""):
        rest = arg[len(prefix):]
        if arg.startswith(prefix) and rest[:3].upper() == "Z:\\":
            return prefix + "/" + rest[3:].replace("\\", "/")
    return arg


class Runner:
    def __init__(self, kit):
        self.kit = kit
        self.dcc = os.path.join(kit, "bin", "dcc.exe")
        self.failures = 0

    def dcc_run(self, args, cwd, **env):
        e = dict(os.environ)
        for name in ("QUARNDIR", "CLIENT_LOCALE", "CC", "DCC_DRYRUN"):
            e.pop(name, None)
        e.update(env)
        p = subprocess.run(["wine", self.dcc] + args, cwd=cwd, env=e, capture_output=True,
                           timeout=120)
        return (p.returncode, p.stdout.decode(errors="replace").replace("\r\n", "\n"),
                p.stderr.decode(errors="replace").replace("\r\n", "\n"))

    def check(self, what, got, want):
        if got != want:
            self.failures += 1
            print("FAIL %s:\n    got  %r\n    want %r" % (what, got, want))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--kit", required=True)
    a = ap.parse_args()
    kit = os.path.abspath(a.kit)
    r = Runner(kit)
    wkit = windows_path(kit)
    incl = "-I" + wkit + "\\incl\\vade"
    lib = "-L" + wkit + "\\lib"
    with tempfile.TemporaryDirectory(prefix="windcc-") as tmp:
        os.makedirs(os.path.join(tmp, "src"))
        os.makedirs(os.path.join(tmp, "dir with space"))
        with open(os.path.join(tmp, "dir with space", "spaced.h"), "wb") as f:
            f.write(b"int from_spaced = 1;\n")
        for name, text in (("src/m.ec", SOURCE), ("plain.ec", b"int main(void) { return 0; }\n"),
                           ("bad.ec", b"$endif;\nint main(void) { return 0; }\n")):
            with open(os.path.join(tmp, name), "wb") as f:
                f.write(text)

        status, out, err = r.dcc_run([], tmp)
        r.check("usage: status and output", (status, out), (0, ""))
        r.check("usage: the driver's line first",
                err.startswith("usage: dcc [-thread] [-local] [-ansi] [-xopen] [-nowarn] "
                               "[-icheck] [-ED...] [-EU...] [cc arguments] files\n"), True)
        r.check("usage: then dunlin's", "\nUsage: dunlin [options] name.ec\n" in err, True)

        # (arguments, environment, status, text in the diagnostics)
        for args, env, want, text in [
            (["-ED", "plain.ec"], {}, 2, "error -33004"),
            (["bad.ec"], {}, 1, "error -33053"),
            (["plain.ec"], {"CLIENT_LOCALE": "xx_YY.bogus"}, 255, "-2310"),
            (["-o", "p.exe", "plain.ec"], {"CC": "no-such-compiler"}, 127,
             "dcc: cannot run no-such-compiler"),
        ]:
            status, out, err = r.dcc_run(args, tmp, **env)
            r.check("status of %s %s" % (args, env), (status, text in err), (want, True))

        # (arguments, environment, the compiler's command line)
        spaced = ["-Idir with space", "-EDN=2", "-o", "m.exe", "src/m.ec"]
        for args, env, want in [
            (["-c", "plain.ec"], {}, ["gcc", incl, "-c", "plain.c"]),
            (["-local", "-icheck", "-S", "plain.ec"], {"CC": "cc"}, ["cc", incl, "-S", "plain.c"]),
            (["-I", "dir with space", "-o", "p.exe", "plain.ec", "x.c"], {},
             ["gcc", incl, "-I", "dir with space", "-o", "p.exe", "plain.c", "x.c", lib,
              "-lsqlrun"]),
            (spaced, {}, ["gcc", incl, "-Idir with space", "-o", "m.exe", "m.c", lib, "-lsqlrun"]),
        ]:
            status, out, err = r.dcc_run(args, tmp, DCC_DRYRUN="1", **env)
            r.check("command line of %s %s" % (args, env), (status, err, split_windows(out)),
                    (0, "", want))

        # The last line, run with the cross compiler, builds a program that
        # runs against sqlrun.dll.
        line = [CROSS_CC] + [unix_path(x) for x in split_windows(out)[1:]]
        c = subprocess.run(line, cwd=tmp, capture_output=True, text=True)
        r.check("the build: " + " ".join(line), (c.returncode, c.stderr), (0, ""))
        env = dict(os.environ, WINEPATH=windows_path(os.path.join(kit, "lib")), DBPATH=tmp,
                   QUARNDIR=kit)
        p = subprocess.run(["wine", "m.exe"], cwd=tmp, env=env, capture_output=True, timeout=120)
        r.check("the program's output", (p.returncode, p.stdout.replace(b"\r\n", b"\n")),
                (0, b"0 3\n"))
    print("dcc.exe under wine: %s" % ("passed" if r.failures == 0 else "%d failed" %
                                      r.failures))
    return 1 if r.failures else 0


if __name__ == "__main__":
    sys.exit(main())
