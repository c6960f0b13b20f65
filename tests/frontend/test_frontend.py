#!/usr/bin/env python3
"""dunlin's front end on inputs too large or too hostile for golden files:
line-marker limits, bytes the locale cannot decode, deep nesting. Every run
must end with the documented message and status, leave no work file, and
never leave a .c file after a failed run."""
import os
import subprocess
import tempfile
import unittest

KIT = os.environ.get("KIT_DIR", "")
DUNLIN = os.path.join(KIT, "bin", "dunlin")


def run(source, args=(), env_extra=None, name="t"):
    """Runs dunlin on source (bytes) in a fresh directory: (status, stderr,
    .c bytes or None, names left in the work-file directory)."""
    with tempfile.TemporaryDirectory() as d:
        tmp = os.path.join(d, "tmp")
        os.mkdir(tmp)
        with open(os.path.join(d, name + ".ec"), "wb") as f:
            f.write(source)
        env = dict(os.environ, QUARNDIR=KIT, TMP=tmp, TMPDIR=tmp)
        env.pop("CLIENT_LOCALE", None)
        env.update(env_extra or {})
        p = subprocess.run([DUNLIN] + list(args) + [name + ".ec"], cwd=d, env=env,
                           capture_output=True, timeout=120)
        out = os.path.join(d, name + ".c")
        c = None
        if os.path.exists(out):
            with open(out, "rb") as f:
                c = f.read()
        return p.returncode, p.stderr.decode(errors="replace"), c, os.listdir(tmp)


class LineMarkers(unittest.TestCase):
    def test_markers_stop_above_32767_with_one_notice(self):
        src = b"$define X 1;\n" + b"".join(b"int a%d;\n" % i for i in range(33000)) + b"$undef X;\n"
        status, err, c, left = run(src)
        self.assertEqual(status, 0, err)
        self.assertEqual(err.count("32767"), 1, err)
        self.assertEqual(left, [])
        markers = [l for l in c.split(b"\n") if l.startswith(b"#line")]
        self.assertEqual(markers[0], b'#line 1 "t.ec"')
        self.assertTrue(all(int(m.split()[1]) <= 32767 for m in markers))
        self.assertIn(b"int a32999;", c)


class HostileInput(unittest.TestCase):
    def check_fails(self, src, message, env=None):
        status, err, c, left = run(src, env_extra=env)
        self.assertEqual(status, 1, err)
        self.assertIn(message, err)
        self.assertIsNone(c)
        self.assertEqual(left, [])
        return err

    def test_bytes_the_locale_cannot_decode(self):
        utf8 = {"CLIENT_LOCALE": "en_US.utf8"}
        cases = [
            (b"int a;\x00int b;\n", "-34380", None),
            (b"int \xff a;\n", "-34380", utf8),
            (b"int a; /* \xe2\x82 */\n", "-34380", utf8),
            (b"int a;\n\xe2\x82", "-34381", utf8),
        ]
        for src, message, env in cases:
            with self.subTest(src=src):
                self.check_fails(src, message, env)

    def test_multibyte_text_round_trips(self):
        src = "char *s = \"gr\u00fc\u00dfe \u65e5\u672c\";\n".encode()
        status, err, c, _ = run(src, env_extra={"CLIENT_LOCALE": "en_US.utf8"})
        self.assertEqual(status, 0, err)
        self.assertIn(src, c)

    def test_huge_line_and_unterminated_text(self):
        self.check_fails(b"int " + b"x" * 100000 + b";\n", "-33020")
        self.check_fails(b"int a;\nchar *s = \"open", "-33017")
        self.check_fails(b"#define A 1 \\\n  + 2 \\\n", "-33017")

    def test_failed_run_removes_an_older_output(self):
        with tempfile.TemporaryDirectory() as d:
            with open(os.path.join(d, "t.ec"), "wb") as f:
                f.write(b"$endif;\n")
            with open(os.path.join(d, "t.c"), "wb") as f:
                f.write(b"old\n")
            p = subprocess.run([DUNLIN, "t.ec"], cwd=d, env=dict(os.environ, QUARNDIR=KIT),
                               capture_output=True, timeout=60)
            self.assertEqual(p.returncode, 1)
            self.assertFalse(os.path.exists(os.path.join(d, "t.c")))

    def test_deep_nesting_ends_cleanly(self):
        groups = b"$ifdef X;\n" * 5000 + b"int hidden;\n" + b"$endif;\n" * 5000 + b"int shown;\n"
        status, err, c, _ = run(groups)
        self.assertEqual(status, 0, err)
        self.assertIn(b"int shown;", c)
        self.assertNotIn(b"int hidden;", c)

        chain = b"".join(b"$define N%d N%d;\n" % (i, i + 1) for i in range(3000))
        status, err, c, _ = run(chain + b"$define N3000 7;\nint x = N0;\n")
        self.assertEqual(status, 0, err)
        self.assertIn(b"int x = 7;", c)

        doubling = b"".join(b"$define B%d B%d B%d;\n" % (i, i + 1, i + 1) for i in range(40))
        err = self.check_fails(doubling + b"int y[] = {B0};\n", "-33003")
        self.assertEqual(err.count("-33003"), 1, err)

    def test_self_include_stops_at_the_depth_limit(self):
        err = self.check_fails(b"int level;\n$include t.ec;\n", "-33042")
        self.assertEqual(err.count("error -"), 1, err)


class EarlierOutput(unittest.TestCase):
    """Whatever an earlier run left under the output name: a plain file or a
    link is replaced by the new output (the file a link leads to keeps its
    text); a directory and a read-only file are refused."""

    def test_what_the_output_name_holds(self):
        fresh = run(b"int x;\n")[2]
        cases = ["longer file", "hard link", "symbolic link", "directory"]
        if os.geteuid() != 0:  # root may write any file
            cases.append("read-only file")
        for case in cases:
            with self.subTest(case=case), tempfile.TemporaryDirectory() as d:
                src, out, other = (os.path.join(d, n) for n in ("t.ec", "t.c", "other"))
                with open(src, "wb") as f:
                    f.write(b"int x;\n")
                if case == "directory":
                    os.mkdir(out)
                else:
                    with open(other if "link" in case else out, "wb") as f:
                        f.write(b"output of an earlier run\n" * 1000)
                if case == "hard link":
                    os.link(other, out)
                elif case == "symbolic link":
                    os.symlink("other", out)
                elif case == "read-only file":
                    os.chmod(out, 0o444)
                p = subprocess.run([DUNLIN, "t.ec"], cwd=d, env=dict(os.environ, QUARNDIR=KIT),
                                   capture_output=True, timeout=60)
                if case in ("directory", "read-only file"):
                    self.assertEqual(p.returncode, 1)
                    self.assertIn(b"error -33041", p.stderr)
                    self.assertEqual(os.path.isdir(out), case == "directory")
                    continue
                self.assertEqual((p.returncode, p.stderr), (0, b""))
                with open(out, "rb") as f:
                    self.assertEqual(f.read(), fresh)
                if "link" in case:
                    with open(other, "rb") as f:
                        self.assertEqual(f.read(), b"output of an earlier run\n" * 1000)
                self.assertFalse(os.path.islink(out))
                self.assertEqual(sorted(os.listdir(d)), sorted(["t.ec", "t.c"] +
                                                               (["other"] if "link" in case else [])))


if __name__ == "__main__":
    unittest.main()
