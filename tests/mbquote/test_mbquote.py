"""End-to-end tests of mbquote, run from the kit tree in temporary directories."""
import errno
import os
import resource
import signal
import stat
import subprocess
import tempfile
import time
import unittest

KIT = os.path.abspath(os.environ.get("KIT_DIR", "build/kit"))
MBQUOTE = os.path.join(KIT, "bin", "mbquote")


def environment(**env):
    e = dict(os.environ, QUARNDIR=KIT)
    e.pop("CLIENT_LOCALE", None)
    e.update(env)
    return e


def run(args, cwd, preexec_fn=None, **env):
    p = subprocess.run([MBQUOTE] + args, cwd=cwd, env=environment(**env), capture_output=True,
                       preexec_fn=preexec_fn, timeout=60)
    return p.returncode, p.stdout.decode("latin-1"), p.stderr.decode("latin-1")


# A text that -all changes, long enough that its rewrite takes a while.
ORIGINAL = b'char *s = "caf\xe9";\n' * 40000
QUOTED = b'char *s = "caf\\351";\n' * 40000
EARLIER_BACKUP = b"backup of an earlier run\n"


class MbquoteTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name

    def tearDown(self):
        for root, dirs, _ in os.walk(self.dir):
            for d in dirs:
                os.chmod(os.path.join(root, d), 0o755)
        os.chmod(self.dir, 0o755)
        self.tmp.cleanup()

    def write(self, name, data):
        with open(os.path.join(self.dir, name), "wb") as f:
            f.write(data)

    def read(self, name):
        with open(os.path.join(self.dir, name), "rb") as f:
            return f.read()

    def exists(self, name):
        return os.path.exists(os.path.join(self.dir, name))

    def test_usage_without_arguments(self):
        status, out, err = run([], self.dir)
        self.assertEqual(status, 255)
        self.assertEqual(out, "")
        self.assertEqual(err, "usage: mbquote [-all] [-comm] [-v] file.c ...\n"
                         "mbquote rewrites each file.c with octal escapes for multibyte "
                         "characters in strings\n")

    def test_kit_tree_without_quarndir(self):
        # Unset, QUARNDIR is the directory above the program's own, whose
        # catalogs give the usage text.
        e = {k: v for k, v in os.environ.items() if k != "QUARNDIR"}
        p = subprocess.run([MBQUOTE], cwd=self.dir, env=e, capture_output=True, timeout=60)
        self.assertEqual(p.returncode, 255)
        self.assertTrue(p.stderr.decode().startswith("usage: mbquote"))
        # A copy outside any kit tree says what to set, and still filters.
        alone = os.path.join(self.dir, "mbquote")
        with open(MBQUOTE, "rb") as src, open(alone, "wb") as dst:
            dst.write(src.read())
        os.chmod(alone, 0o755)
        self.write("a.c", b'"\xe9"\n')
        p = subprocess.run([alone, "-all", "a.c"], cwd=self.dir, env=e, capture_output=True,
                           timeout=60)
        self.assertEqual(p.returncode, 0)
        self.assertEqual(p.stderr.decode(),
                         "mbquote: QUARNDIR is not set and this program is not in a kit tree; "
                         "set QUARNDIR to the kit directory (the one that holds bin, msg and "
                         "incl)\n")
        self.assertEqual(self.read("a.c"), b'"\\351"\n')

    def test_only_dot_c_names_are_processed(self):
        for name in ["prog.C", "c", "x.h", "a.c"]:
            self.write(name, b'"\xe9"\n')
        status, out, err = run(["-all", "prog.C", "c", ".c", "x.h", "a.c"], self.dir)
        self.assertEqual((status, out, err), (0, "", ""))
        for name in ["prog.C", "c", "x.h"]:
            self.assertEqual(self.read(name), b'"\xe9"\n')
            self.assertFalse(self.exists(name + "_"))
        self.assertEqual(self.read("a.c"), b'"\\351"\n')
        self.assertEqual(self.read("a.c_"), b'"\xe9"\n')

    def test_flags_apply_to_the_files_after_them(self):
        text = b'/* \xe9 */ s = "\xe9";\n'
        for name in ["a.c", "b.c", "c.c"]:
            self.write(name, text)
        status, _, _ = run(["a.c", "-all", "b.c", "-comm", "c.c"], self.dir)
        self.assertEqual(status, 0)
        self.assertEqual(self.read("a.c"), text)
        self.assertEqual(self.read("b.c"), b'/* \xe9 */ s = "\\351";\n')
        self.assertEqual(self.read("c.c"), b'/* \\351 */ s = "\\351";\n')

    def test_existing_backup_is_replaced_and_last_line_kept_without_newline(self):
        self.write("a.c_", b"old backup")
        self.write("a.c", b'int x;\nchar *s = "\xe9";')
        self.assertEqual(run(["-all", "a.c"], self.dir)[0], 0)
        self.assertEqual(self.read("a.c_"), b'int x;\nchar *s = "\xe9";')
        self.assertEqual(self.read("a.c"), b'int x;\nchar *s = "\\351";')

    def test_verbose_trace(self):
        self.write("a.c", b"int x;\n")
        status, out, err = run(["-x", "-v", "-y", "a.c"], self.dir)
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(out, "mbquote: -v: verbose\n"
                         "mbquote: ignoring unknown option -y\n"
                         "mbquote: file a.c\n"
                         "mbquote: backing up a.c\n"
                         "mbquote: renaming a.c to a.c_\n"
                         "mbquote: reading a.c_\n"
                         "mbquote: writing a.c\n"
                         "mbquote: filtering a.c\n"
                         "< int x;\n"
                         "> int x;\n")

    def test_multibyte_code_sets(self):
        cases = [
            # (locale, options, input, output)
            ("ja_JP.sjis", [], b'p("\x95\x5c"); \x95\x5c\n', b'p("\\225\\134"); \x95\x5c\n'),
            ("ja_JP.sjis", [], b'"\x82\xa0"\n', b'"\x82\xa0"\n'),
            ("en_US.utf8", [], b'"caf\xc3\xa9 %d"\n', b'"caf\xc3\xa9 %d"\n'),
            ("en_US.utf8", ["-all"], b'"caf\xc3\xa9"\n', b'"caf\\303\\251"\n'),
        ]
        for loc, opts, data, want in cases:
            with self.subTest(locale=loc, data=data):
                self.write("m.c", data)
                status, _, err = run(opts + ["m.c"], self.dir, CLIENT_LOCALE=loc)
                self.assertEqual((status, err), (0, ""))
                self.assertEqual(self.read("m.c"), want)

    def test_failed_backup_keeps_the_file_and_stops(self):
        # The backup name is taken by a directory that cannot be replaced.
        self.write("a.c", b'"\xe9"\n')
        self.write("b.c", b'"\xe9"\n')
        os.mkdir(os.path.join(self.dir, "a.c_"))
        self.write("a.c_/keep", b"")
        status, out, err = run(["-all", "a.c", "b.c"], self.dir)
        self.assertEqual(status, 255)
        self.assertEqual(err, "mbquote: cannot rename a.c to a.c_\n"
                         "mbquote: cannot back up or open a.c\n")
        self.assertEqual(self.read("a.c"), b'"\xe9"\n')
        self.assertEqual(self.read("b.c"), b'"\xe9"\n')  # never reached

    def test_missing_file_keeps_the_backup_of_an_earlier_run(self):
        # An earlier run failed after its rename: the backup holds the only
        # copy of the text, and a new run must not remove it.
        self.write("a.c_", b'"\xe9"\n')
        status, out, err = run(["a.c"], self.dir)
        self.assertEqual(status, 255)
        self.assertEqual(err, "mbquote: cannot rename a.c to a.c_\n"
                         "mbquote: cannot back up or open a.c\n")
        self.assertEqual(self.read("a.c_"), b'"\xe9"\n')
        self.assertFalse(self.exists("a.c"))

    def test_long_lines_are_filtered_whole(self):
        # Byte 2047 of each line starts what only the whole line shows: a
        # double-byte character, or a comment opener.
        pad = b"a" * 2045
        cases = [
            (b'"' + pad + b'\x95\x5c"\n', b'"' + pad + b'\\225\\134"\n'),
            (pad + b' /* "\x95\x5c" */\n', pad + b' /* "\x95\x5c" */\n'),
        ]
        for data, want in cases:
            with self.subTest(data=data[2040:]):
                self.write("m.c", data)
                status, _, err = run(["m.c"], self.dir, CLIENT_LOCALE="ja_JP.sjis")
                self.assertEqual((status, err), (0, ""))
                self.assertEqual(self.read("m.c"), want)

    @unittest.skipIf(os.geteuid() == 0, "root ignores directory permissions")
    def test_read_only_directory_loses_nothing(self):
        sub = os.path.join(self.dir, "ro")
        os.mkdir(sub)
        self.write("ro/a.c", b'"\xe9"\n')
        os.chmod(sub, stat.S_IRUSR | stat.S_IXUSR)
        status, _, err = run(["-all", "ro/a.c"], self.dir)
        self.assertEqual(status, 255)
        self.assertIn("cannot back up or open ro/a.c", err)
        self.assertEqual(self.read("ro/a.c"), b'"\xe9"\n')

    def test_locale_that_cannot_start(self):
        self.write("a.c", b'"\xe9"\n')
        status, out, err = run(["-all", "a.c"], self.dir, CLIENT_LOCALE="xx_YY.bogus")
        self.assertEqual((status, out), (1, ""))
        self.assertRegex(err, r"^-2310\d \S.*\n$")
        self.assertEqual(self.read("a.c"), b'"\xe9"\n')
        self.assertFalse(self.exists("a.c_"))

    def test_without_catalogs_files_are_still_filtered(self):
        self.write("a.c", b'"\xe9"\n')
        status, out, err = run(["-v", "-all", "a.c"], self.dir, QUARNDIR=self.dir + "/none")
        self.assertEqual((status, out, err), (0, "", ""))
        self.assertEqual(self.read("a.c"), b'"\\351"\n')
        status, out, err = run([], self.dir, QUARNDIR=self.dir + "/none")
        self.assertEqual(status, 255)
        self.assertEqual(err, "Cannot open file 'godwit.iem'\n")


class NothingLost(unittest.TestCase):
    """No failure, signal or second run loses a byte: after a failure the file
    holds its original text and an earlier backup is as it was."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name
        self.write("f.c", ORIGINAL)
        self.write("f.c_", EARLIER_BACKUP)

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, name, data):
        with open(os.path.join(self.dir, name), "wb") as f:
            f.write(data)

    def read(self, name):
        with open(os.path.join(self.dir, name), "rb") as f:
            return f.read()

    def assertUntouched(self):
        self.assertEqual(self.read("f.c"), ORIGINAL)
        self.assertEqual(self.read("f.c_"), EARLIER_BACKUP)

    def assertDoneOnce(self):
        self.assertEqual(self.read("f.c"), QUOTED)
        self.assertEqual(self.read("f.c_"), ORIGINAL)
        self.assertEqual(sorted(os.listdir(self.dir)), ["f.c", "f.c_"])

    def start_blocked(self):
        """Starts a verbose run whose trace nobody reads: it stops, holding
        the file, once the pipe is full, with its new text half written."""
        p = subprocess.Popen([MBQUOTE, "-v", "-all", "f.c"], cwd=self.dir, env=environment(),
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        deadline = time.time() + 30
        while len(os.listdir(self.dir)) < 3 and time.time() < deadline:
            time.sleep(0.01)
        time.sleep(0.2)
        self.assertIsNone(p.poll())
        return p

    def test_file_size_limit(self):
        def limit():
            resource.setrlimit(resource.RLIMIT_FSIZE, (512000, 512000))
        for attempt in (1, 2):  # a second failing run finds the same files
            with self.subTest(attempt=attempt):
                status, _, err = run(["-all", "f.c"], self.dir, preexec_fn=limit)
                self.assertEqual(status, 255)
                self.assertEqual(err, "mbquote: read or write error while filtering (errno %d)\n"
                                 "mbquote: filtering f.c failed; the file keeps its original "
                                 "text\n" % errno.EFBIG)
                self.assertUntouched()
                self.assertEqual(sorted(os.listdir(self.dir)), ["f.c", "f.c_"])
        self.assertEqual(run(["-all", "f.c"], self.dir), (0, "", ""))
        self.assertDoneOnce()

    def test_killed_while_writing(self):
        p = self.start_blocked()
        p.kill()
        p.communicate(timeout=30)
        self.assertUntouched()
        # Nothing can remove the unfinished new text after SIGKILL.
        for name in os.listdir(self.dir):
            if name.startswith("f.c."):
                os.remove(os.path.join(self.dir, name))
        # A new run after the killed one loses nothing either.
        self.assertEqual(run(["-all", "f.c"], self.dir), (0, "", ""))
        self.assertEqual(self.read("f.c"), QUOTED)
        self.assertEqual(self.read("f.c_"), ORIGINAL)

    def test_ending_signals_while_writing(self):
        for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=number.name):
                p = self.start_blocked()
                p.send_signal(number)
                p.communicate(timeout=30)
                self.assertEqual(p.returncode, -number)
                self.assertUntouched()
                self.assertEqual(sorted(os.listdir(self.dir)), ["f.c", "f.c_"])

    def test_two_runs_at_once(self):
        first = self.start_blocked()
        status, out, err = run(["-all", "f.c"], self.dir)
        self.assertEqual((status, out, err), (
            255, "", "mbquote: f.c is being rewritten by another run of mbquote\n"
            "mbquote: cannot back up or open f.c\n"))
        self.assertUntouched()
        _, err = first.communicate(timeout=60)
        self.assertEqual((first.returncode, err), (0, b""))
        self.assertDoneOnce()

    def test_mode_and_owner_are_kept(self):
        path = os.path.join(self.dir, "f.c")
        os.chmod(path, 0o600)
        owner = (4321, 4321) if os.geteuid() == 0 else (os.getuid(), os.getgid())
        os.chown(path, *owner)
        self.assertEqual(run(["-all", "f.c"], self.dir), (0, "", ""))
        st = os.stat(path)
        self.assertEqual((stat.S_IMODE(st.st_mode), st.st_uid, st.st_gid), (0o600,) + owner)
        self.assertDoneOnce()

    def test_files_that_are_not_regular_are_refused(self):
        os.mkdir(os.path.join(self.dir, "dir.c"))
        os.mkfifo(os.path.join(self.dir, "pipe.c"))
        for name in ("dir.c", "pipe.c"):
            with self.subTest(name=name):
                status, out, err = run([name, "f.c"], self.dir)
                self.assertEqual((status, out, err), (
                    255, "", "mbquote: %s is not a regular file\n"
                    "mbquote: cannot back up or open %s\n" % (name, name)))
                self.assertUntouched()
        self.assertTrue(os.path.isdir(os.path.join(self.dir, "dir.c")))
        self.assertEqual(sorted(os.listdir(self.dir)), ["dir.c", "f.c", "f.c_", "pipe.c"])

    def test_option_that_reads_like_a_file_name(self):
        self.write("-x.c", ORIGINAL)
        status, out, err = run(["-all", "-x.c", "f.c"], self.dir)
        self.assertEqual((status, out, err), (
            255, "", "mbquote: -x.c begins with '-' and is taken as an option, not as a file: "
            "name the file as ./-x.c\n"))
        self.assertEqual(self.read("-x.c"), ORIGINAL)
        # The files after it are still done.
        self.assertEqual((self.read("f.c"), self.read("f.c_")), (QUOTED, ORIGINAL))
        self.assertEqual(run(["-all", "./-x.c"], self.dir), (0, "", ""))
        self.assertEqual(self.read("-x.c"), QUOTED)


if __name__ == "__main__":
    unittest.main()
