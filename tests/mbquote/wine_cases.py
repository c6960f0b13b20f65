#!/usr/bin/env python3
"""mbquote.exe of a Windows kit under wine over Shift-JIS and Big5 texts.

Each case filters one file and compares the result with the expected bytes;
the Windows program writes its text-mode stream with carriage return and
newline, which is compared as newline. With --native, the dunlin output of
every golden case in a multibyte locale is also filtered by the native kit's
mbquote, and the two results must agree.

  wine_cases.py --kit WINKIT [--native KIT]
"""
import argparse
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
GOLDEN = os.path.join(os.path.dirname(HERE), "golden")

# (client locale, options, input, expected output)
CASES = [
    # A Shift-JIS character whose second byte is a backslash is escaped in a
    # string, left alone outside one; one without such a byte stays.
    ("ja_JP.sjis", [], b'p("\x95\x5c"); \x95\x5c\n', b'p("\\225\\134"); \x95\x5c\n'),
    ("ja_JP.sjis", [], b'"\x82\xa0"\n', b'"\x82\xa0"\n'),
    ("ja_JP.sjis", ["-all"], b'"\x82\xa0"\n', b'"\\202\\240"\n'),
    ("ja_JP.sjis", ["-comm"], b'/* \x95\x5c */ "x"\n', b'/* \\225\\134 */ "x"\n'),
    # Big5 the same way: 0xB3 0x5C has a backslash for its second byte.
    ("zh_TW.big5", [], b'p("\xb3\x5c");\n', b'p("\\263\\134");\n'),
    ("zh_TW.big5", [], b'"\xa4\xa4"\n', b'"\xa4\xa4"\n'),
    ("zh_TW.big5", ["-all"], b'"\xa4\xa4 %d"\n', b'"\\244\\244 %d"\n'),
    # Character constants are no strings: left alone.
    ("zh_TW.big5", [], b'char c = \'\xb3\x5c\';\n', b'char c = \'\xb3\x5c\';\n'),
]


def run(mbquote, wine, args, cwd, locale, kit):
    env = dict(os.environ, QUARNDIR=kit, CLIENT_LOCALE=locale)
    cmd = (["wine"] if wine else []) + [mbquote] + args
    p = subprocess.run(cmd, cwd=cwd, env=env, capture_output=True, timeout=120)
    return p.returncode, p.stderr.replace(b"\r\n", b"\n")


def filter_text(kit, wine, locale, options, data):
    program = os.path.join(kit, "bin", "mbquote.exe" if wine else "mbquote")
    with tempfile.TemporaryDirectory(prefix="mbq-") as tmp:
        with open(os.path.join(tmp, "m.c"), "wb") as f:
            f.write(data)
        status, err = run(program, wine, options + ["m.c"], tmp, locale, kit)
        with open(os.path.join(tmp, "m.c"), "rb") as f:
            out = f.read()
        with open(os.path.join(tmp, "m.c_"), "rb") as f:
            backup = f.read()
    if wine:
        out = out.replace(b"\r\n", b"\n")
    return status, err, out, backup


def golden_multibyte():
    """(locale, .c text) of the golden cases whose locale is multibyte."""
    for root, _, files in os.walk(GOLDEN):
        for f in sorted(files):
            if not f.endswith(".env"):
                continue
            base = os.path.join(root, f[:-4])
            with open(base + ".env") as e:
                env = dict(l.split("=", 1) for l in e.read().splitlines() if "=" in l)
            locale = env.get("CLIENT_LOCALE", "")
            if locale.split(".")[-1] in ("sjis", "big5") and os.path.exists(base + ".c.expected"):
                with open(base + ".c.expected", "rb") as c:
                    yield os.path.relpath(base, GOLDEN), locale, c.read()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--kit", required=True)
    ap.add_argument("--native")
    a = ap.parse_args()
    kit = os.path.abspath(a.kit)
    failures = []
    for locale, options, data, want in CASES:
        status, err, out, backup = filter_text(kit, True, locale, options, data)
        if (status, err, out, backup) != (0, b"", want, data):
            failures.append("%s %s %r: status %d, %r -> %r" % (locale, options, data, status,
                                                              err, out))
    if a.native:
        native = os.path.abspath(a.native)
        for name, locale, text in golden_multibyte():
            for options in ([], ["-all"], ["-comm"]):
                got = filter_text(kit, True, locale, options, text)[:3]
                want = filter_text(native, False, locale, options, text)[:3]
                if got != want:
                    failures.append("%s %s: wine %r, native %r" % (name, options, got[:2], want[:2]))
    for f in failures:
        print("FAIL " + f)
    print("mbquote under wine: %s" % ("failed" if failures else "passed"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
