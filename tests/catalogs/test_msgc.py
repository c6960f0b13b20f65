"""The catalog compiler msgc: good sources become catalogs, bad ones are
reported with file and line and leave any earlier catalog as it was."""
import os
import subprocess
import tempfile
import unittest

BUILD = os.environ.get("KIT_BUILD_DIR", "")
MSGC = os.path.join(BUILD, "msg", "msgc")


@unittest.skipUnless(os.access(MSGC, os.X_OK), "msgc not built")
class MsgcTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name

    def tearDown(self):
        self.tmp.cleanup()

    def compile(self, source):
        src = os.path.join(self.dir, "t.msg")
        with open(src, "wb") as f:
            f.write(source)
        out = os.path.join(self.dir, "t.iem")
        p = subprocess.run([MSGC, src, out], capture_output=True)
        return p.returncode, p.stderr.decode(), src, out

    def test_good_source(self):
        status, err, _, out = self.compile(b"# comment\n\n12 b\\n\n-3 a\\t\\101\n")
        self.assertEqual((status, err), (0, ""))
        with open(out, "rb") as f:
            self.assertEqual(
                f.read(),
                b"\xfe\x68\x00\x02"
                b"\xff\xfd\x00\x03\x00\x00\x00\x14"
                b"\x00\x0c\x00\x02\x00\x00\x00\x17"
                b"a\tAb\n")

    def test_bad_sources_keep_the_old_catalog(self):
        cases = [
            (b"12 ok\\n\nnonsense\n", ":2: error: expected a message number and one blank"),
            (b"12 a\\n\n12 b\\n\n", ": error: message 12 is defined twice"),
            (b"12 bad \\q\n", ":1: error: unknown escape \\q"),
        ]
        for source, message in cases:
            out = os.path.join(self.dir, "t.iem")
            with open(out, "wb") as f:
                f.write(b"old")
            status, err, src, out = self.compile(source)
            self.assertEqual(status, 1, source)
            self.assertIn(src + message, err)
            with open(out, "rb") as f:
                self.assertEqual(f.read(), b"old")
            self.assertFalse(os.path.exists(out + ".tmp"))


if __name__ == "__main__":
    unittest.main()
