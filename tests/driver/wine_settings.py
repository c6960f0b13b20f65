#!/usr/bin/env python3
"""Settings of a Windows kit from the registry, under wine.

dunlin.exe reads the known settings from the string values of
HKEY_CURRENT_USER\\Software\\Quarn\\Environment; a variable of the process
environment that is set and not empty takes precedence. Each case writes
the registry values, runs dunlin.exe with the environment given and
compares the exit status and diagnostics. The key is removed before each
case and at the end.

  wine_settings.py --kit WINKIT
"""
import argparse
import os
import subprocess
import sys
import tempfile

KEY = r"HKCU\Software\Quarn\Environment"
SOURCE = b"$include sqlca.h;\nint after_sqlca;\n"
WARNING = b"dunlin:x.ec:1: warning -33036: this statement uses an extension of ANSI SQL\n"

# (registry values, environment values, expected status, expected diagnostics)
CASES = [
    ({}, {}, 0, b""),
    ({"DBANSIWARN": "y"}, {}, 0, WARNING + b"1 warning(s) reported\n"),
    ({"DBANSIWARN": "Y"}, {}, 0, WARNING + b"1 warning(s) reported\n"),
    # Anything but "Y" or "y" reads as unset.
    ({"DBANSIWARN": "n"}, {}, 0, b""),
    # The environment takes precedence where it sets the name ...
    ({"DBANSIWARN": "y"}, {"DBANSIWARN": "n"}, 0, b""),
    ({"DBANSIWARN": "n"}, {"DBANSIWARN": "y"}, 0, WARNING + b"1 warning(s) reported\n"),
    # ... and an empty variable leaves the registry's value.
    ({"DBANSIWARN": "y"}, {"DBANSIWARN": ""}, 0, WARNING + b"1 warning(s) reported\n"),
    # A pointer field: a locale that cannot start ends the run with -1.
    ({"CLIENT_LOCALE": "en_US.nosuchset"}, {}, 255, None),
    ({"CLIENT_LOCALE": "en_US.nosuchset"}, {"CLIENT_LOCALE": "en_US.1252"}, 0, b""),
    ({"CLIENT_LOCALE": "en_US.utf8"}, {}, 0, b""),
]


def wine(args, env=None, cwd=None):
    return subprocess.run(["wine"] + args, env=env, cwd=cwd, capture_output=True, timeout=120)


def clear_key():
    wine(["reg", "delete", KEY, "/f"])


def set_values(values):
    for name, value in values.items():
        p = wine(["reg", "add", KEY, "/v", name, "/t", "REG_SZ", "/d", value, "/f"])
        if p.returncode != 0:
            raise RuntimeError("reg add %s: %s" % (name, p.stderr.decode(errors="replace")))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--kit", required=True)
    a = ap.parse_args()
    kit = os.path.abspath(a.kit)
    failures = []
    try:
        for registry, environment, status, stderr in CASES:
            clear_key()
            set_values(registry)
            env = dict(os.environ, QUARNDIR=kit)
            for name in ("DBANSIWARN", "CLIENT_LOCALE", "DELIMIDENT"):
                env.pop(name, None)
            env.update(environment)
            with tempfile.TemporaryDirectory(prefix="winset-") as tmp:
                with open(os.path.join(tmp, "x.ec"), "wb") as f:
                    f.write(SOURCE)
                env["TMP"] = tmp
                p = wine([os.path.join(kit, "bin", "dunlin.exe"), "x.ec"], env=env, cwd=tmp)
            got_err = p.stderr.replace(b"\r\n", b"\n")
            if p.returncode != status or (stderr is not None and got_err != stderr):
                failures.append("registry %r, environment %r: status %d, %r" %
                                (registry, environment, p.returncode, got_err))
    finally:
        clear_key()
    for f in failures:
        print("FAIL " + f)
    print("settings under wine: %s" % ("failed" if failures else "passed"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
