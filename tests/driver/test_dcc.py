"""End-to-end tests of the compile driver dcc: arguments reach dunlin and the
compiler whole, and its exit statuses. Each case runs in a temporary
directory."""
import os
import shlex
import subprocess
import tempfile
import unittest

KIT = os.path.abspath(os.environ.get("KIT_DIR", "build/kit"))
DCC = os.path.join(KIT, "bin", "dcc")

# Includes one header for dunlin and one for the compiler from each -I
# directory, and uses a name defined on the command line.
SOURCE = (b'EXEC SQL include "spaced.h";\n#include "plain.h"\n'
          b"int x = N;\nint main(void) { return from_spaced + from_plain - x; }\n")


class DccTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, name, data):
        path = os.path.join(self.dir, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)

    def dcc(self, args, **env):
        e = dict(os.environ, QUARNDIR=KIT)
        e.pop("CLIENT_LOCALE", None)
        e.update(env)
        p = subprocess.run([DCC] + args, cwd=self.dir, env=e, capture_output=True, timeout=120)
        return p.returncode, p.stdout.decode(), p.stderr.decode()

    def test_arguments_are_passed_whole(self):
        self.write("dir with 'space'/spaced.h", b"int from_spaced = 1;\n")
        self.write("inc/plain.h", b"int from_plain = 1;\n")
        self.write("src/m.ec", SOURCE)
        spaced = os.path.join(self.dir, "dir with 'space'")
        # A relative -I names the same directory for dunlin, which runs in
        # the source's directory, as for the compiler.
        for include in (["-I" + spaced], ["-Idir with 'space'"], ["-I", "dir with 'space'"]):
            with self.subTest(include=include):
                status, out, err = self.dcc(include + ["-Iinc", "-EDN=1 + 1", "-o", "m",
                                                       "src/m.ec"])
                self.assertEqual((status, err), (0, ""))
                self.assertEqual(subprocess.run([os.path.join(self.dir, "m")]).returncode, 0)
                os.remove(os.path.join(self.dir, "m"))

    def test_dry_run_prints_the_compiler_command(self):
        # The translation runs; the compiler does not, its line is printed
        # with each argument quoted for the shell (the flags of a sanitizer
        # build aside).
        self.write("m.ec", b"int main(void) { return 0; }\n")
        incl = "-I" + os.path.join(KIT, "incl", "vade")
        lib = "-L" + os.path.join(KIT, "lib")
        rpath = "-Wl,-rpath," + os.path.join(KIT, "lib")
        cases = [
            (["-c", "m.ec"], [incl, "-c", "m.c"]),
            (["-Idir with 'space'", "-local", "-o", "m", "m.ec", "x.c"],
             [incl, "-Idir with 'space'", "-o", "m", "m.c", "x.c", lib, rpath, "-lsqlrun"]),
        ]
        for args, want in cases:
            with self.subTest(args=args):
                os.makedirs(os.path.join(self.dir, "dir with 'space'"), exist_ok=True)
                status, out, err = self.dcc(args, CC="my cc", DCC_DRYRUN="1")
                self.assertEqual((status, err), (0, ""))
                words = [w for w in shlex.split(out) if not w.startswith("-f")]
                self.assertEqual(words, ["my cc"] + want)
                self.assertTrue(os.path.exists(os.path.join(self.dir, "m.c")))
                self.assertFalse(os.path.exists(os.path.join(self.dir, "m")))

    def test_exit_statuses(self):
        self.write("m.ec", b"int main(void) { return 0; }\n")
        self.write("bad.ec", b"$endif;\nint main(void) { return 0; }\n")
        status, out, err = self.dcc([])
        self.assertEqual((status, out), (0, ""))
        self.assertTrue(err.startswith("usage: dcc [-thread]"), err)
        self.assertIn("\nUsage: dunlin [options] name.ec\n", err)
        cases = [
            (["-ED", "m.ec"], {}, 2, "error -33004"),
            (["bad.ec"], {}, 1, "error -33053"),
            (["m.ec"], {"CLIENT_LOCALE": "xx_YY.bogus"}, 255, "-2310"),
        ]
        for args, env, want, text in cases:
            with self.subTest(args=args, env=env):
                status, out, err = self.dcc(args, **env)
                self.assertEqual(status, want)
                self.assertIn(text, err)


if __name__ == "__main__":
    unittest.main()
