"""End-to-end tests of dunlin's driver: usage, options, file names, work
files, diagnostics, the log file, cleanup and exit statuses. The programs run
from the kit tree, each in a temporary directory with its own TMP."""
import errno
import os
import resource
import signal
import subprocess
import tempfile
import time
import unittest

KIT = os.path.abspath(os.environ.get("KIT_DIR", "build/kit"))
DUNLIN = os.path.join(KIT, "bin", "dunlin")

# Two warnings, then one error.
WARN2_ERR1 = b"$define X 1;\n$define X 2;\n$define X 3;\n$endif;\nint x;\n"
E_NO_INPUT = ('dunlin: error -33029: no input file given: name the ".ec" file after the options'
              ' (-log, -p and -t take the next argument as their value)\n')


def bad_option(arg):
    return "dunlin: error -33004: invalid or incomplete option '%s'\n" % arg


class DunlinTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name
        self.work = os.path.join(self.dir, "tmp")
        os.mkdir(self.work)

    def tearDown(self):
        self.tmp.cleanup()

    def env(self, **extra):
        e = dict(os.environ, QUARNDIR=KIT, TMP=self.work)
        for k in ("CLIENT_LOCALE", "DBANSIWARN", "DELIMIDENT", "TMPDIR"):
            e.pop(k, None)
        e.update(extra)
        return {k: v for k, v in e.items() if v is not None}

    def run_dunlin(self, args, **extra):
        p = subprocess.run([DUNLIN] + args, cwd=self.dir, env=self.env(**extra),
                           capture_output=True, timeout=60)
        return p.returncode, p.stdout.decode(), p.stderr.decode()

    def write(self, name, data=b"int x;\n"):
        path = os.path.join(self.dir, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)

    def exists(self, name):
        return os.path.exists(os.path.join(self.dir, name))

    def assertNoWorkFiles(self):
        self.assertEqual(os.listdir(self.work), [])

    def test_usage_without_arguments(self):
        status, out, err = self.run_dunlin([])
        self.assertEqual((status, out), (0, ""))
        lines = err.splitlines()
        self.assertEqual(lines[0], "Usage: dunlin [options] name.ec")
        for option in ["-ansi", "-ED", "-EU", "-G", "-g", "-I", "-i", "-local", "-log", "-lw:",
                       "-mserr", "-nowarn", "-P", "-p", "-t", "-thread", "-ts:", "-xopen"]:
            self.assertTrue(any(l.lstrip().startswith(option) for l in lines), option)
        self.assertTrue(err.endswith("X/Open rules for SQL statements and descriptors\n"))
        self.assertEqual(sorted(os.listdir(self.dir)), ["tmp"])
        self.assertNoWorkFiles()

    def test_option_errors(self):
        self.write("x.ec")
        cases = [
            (["-G"], 2, E_NO_INPUT),
            (["x.ec.c"], 5, "dunlin: error -33015: the input file name must end in \".ec\", "
                            "not in '.c'\n"),
            (["foo"], 5, "dunlin: error -33015: the input file name must end in \".ec\", "
                         "not in ''\n"),
            (["-I", "dir", "x.ec"], 2, bad_option("-I")),
            (["-lw:4", "x.ec"], 2, bad_option("-lw:4")),
            (["-ts:0", "x.ec"], 2, bad_option("-ts:0")),
            (["-log"], 2, bad_option("-log")),
            (["-logfile", "x.ec"], 2, bad_option("-logfile")),
            (["-EXN", "x.ec"], 2, bad_option("-EXN")),
            # A definition without a name is refused as an option, with one message.
            (["-ED", "x.ec"], 2, bad_option("-ED")),
            (["/ED=1", "x.ec"], 2, bad_option("/ED=1")),
            (["/ansi-c", "x.ec"], 2, bad_option("/ansi-c")),
            (["-t", "sun", "x.ec"], 2,
             "dunlin: error -33028: unknown C target system 'sun': use unix, dos or vms\n"),
            (["-t"], 2,
             "dunlin: error -33028: unknown C target system '(null)': use unix, dos or vms\n"),
        ]
        for args, status, err in cases:
            with self.subTest(args=args):
                got = self.run_dunlin(args)
                self.assertEqual(got, (status, "", err))
                self.assertFalse(self.exists("x.c"))
                self.assertNoWorkFiles()

    def test_option_errors_go_to_stderr_even_with_a_log(self):
        status, _, err = self.run_dunlin(["-log", "l.txt", "-t", "sun", "x.ec"])
        self.assertEqual(status, 2)
        self.assertIn("-33028", err)
        self.assertFalse(self.exists("l.txt"))

    def test_output_names(self):
        self.write("FOO.EC")
        self.write("dir/x.y.ec")
        self.write("z.ec")
        os.mkdir(os.path.join(self.dir, "out"))
        cases = [
            (["FOO.EC"], "foo.c"),
            (["dir/x.y.ec"], "x.y.c"),
            (["-p", "out", "z.ec"], "out/z.c"),
            (["-P", "-p", "out", "z.ec"], "z.ic"),
            (["/G", os.path.join(self.dir, "dir", "x.y.ec")], "x.y.c"),  # an absolute path
        ]
        for args, made in cases:
            with self.subTest(args=args):
                self.assertEqual(self.run_dunlin(args), (0, "", ""))
                self.assertTrue(self.exists(made), made)
                os.remove(os.path.join(self.dir, made))
                self.assertNoWorkFiles()
        self.assertEqual(sorted(os.listdir(self.dir)), ["FOO.EC", "dir", "out", "tmp", "z.ec"])
        self.assertEqual(os.listdir(os.path.join(self.dir, "out")), [])

    def test_missing_input_fails_and_cleans_up(self):
        status, out, err = self.run_dunlin(["gone.ec"])
        self.assertEqual(status, 1)
        self.assertIn("error -33042", err)
        self.assertTrue(err.endswith("1 error(s) reported\n"))
        self.assertNoWorkFiles()

    def test_diagnostics_summary_and_status(self):
        self.write("e.ec", WARN2_ERR1)
        self.write("e.c", b"output of an earlier run\n")
        want = ("dunlin:e.ec:2: warning -33045: 'X' is already defined; the new definition "
                "replaces the old one\n"
                "dunlin:e.ec:3: warning -33045: 'X' is already defined; the new definition "
                "replaces the old one\n"
                "dunlin:e.ec:4: error -33053: endif without a matching ifdef or ifndef\n"
                "2 warning(s) reported\n"
                "1 error(s) reported\n")
        self.assertEqual(self.run_dunlin(["e.ec"]), (1, "", want))
        # A failed run leaves no output, not even the earlier one.
        self.assertFalse(self.exists("e.c"))
        self.assertNoWorkFiles()

        ms = self.run_dunlin(["-mserr", "e.ec"])
        self.assertEqual(ms[0], 1)
        self.assertEqual(ms[2].splitlines()[0],
                         "e.ec(2) : warning -33045: dunlin: 'X' is already defined; the new "
                         "definition replaces the old one")
        self.assertEqual(ms[2].splitlines()[2],
                         "e.ec(4) : error -33053: dunlin: endif without a matching ifdef or ifndef")
        self.assertEqual(ms[2].splitlines()[3:], want.splitlines()[3:])

        status, _, err = self.run_dunlin(["-nowarn", "e.ec"])
        self.assertEqual(status, 1)
        self.assertEqual(err, "dunlin:e.ec:4: error -33053: endif without a matching ifdef or "
                              "ifndef\n1 error(s) reported\n")

    def read(self, name):
        with open(os.path.join(self.dir, name), "rb") as f:
            return f.read()

    @unittest.skipUnless(os.path.exists("/dev/full"), "needs /dev/full")
    def test_output_name_linked_to_a_device_is_replaced(self):
        # The link is replaced by the output, never written through.
        for lines in (1, 5000):
            with self.subTest(lines=lines):
                self.write("x.ec", b"int x;\n" * lines)
                out = os.path.join(self.dir, "x.c")
                os.symlink("/dev/full", out)
                self.assertEqual(self.run_dunlin(["x.ec"]), (0, "", ""))
                self.assertFalse(os.path.islink(out))
                self.assertEqual(self.read("x.c").count(b"int x;\n"), lines)
                os.remove(out)
                self.assertNoWorkFiles()

    def test_output_that_is_the_input_is_refused(self):
        source = b"EXEC SQL commit work;\n"
        for args, made, where in ((["s.ec"], "s.c", "dunlin:s.ec:1:"),
                                  (["-P", "s.ec"], "s.ic", "dunlin:")):
            for link in (os.link, os.symlink):
                with self.subTest(args=args, link=link.__name__):
                    self.write("s.ec", source)
                    target = "s.ec" if link is os.symlink else os.path.join(self.dir, "s.ec")
                    link(target, os.path.join(self.dir, made))
                    self.assertEqual(self.run_dunlin(args), (
                        1, "", "%s error -33041: cannot create file '%s'\n1 error(s) reported\n"
                        % (where, made)))
                    self.assertEqual(self.read("s.ec"), source)
                    self.assertEqual(self.read(made), source)
                    self.assertEqual(sorted(os.listdir(self.dir)), sorted(["s.ec", made, "tmp"]))
                    self.assertNoWorkFiles()
                    os.remove(os.path.join(self.dir, made))

    def run_limited(self, args, limit, ignore_xfsz):
        """Runs dunlin with files limited to limit bytes; SIGXFSZ ends it, or
        is ignored so that the write past the limit fails."""
        def limit_files():
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
            if ignore_xfsz:
                signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        p = subprocess.run([DUNLIN] + args, cwd=self.dir, env=self.env(), capture_output=True,
                           preexec_fn=limit_files, timeout=60)
        return p.returncode, p.stdout.decode(), p.stderr.decode()

    def test_write_past_the_file_size_limit(self):
        # Generated code makes the output much longer than work file 1, so
        # one limit lets the passes through and stops the final copy.
        self.write("x.ec", b"int f(void)\n{\n" + b"EXEC SQL commit work;\n" * 3000 + b"}\n")
        self.assertEqual(self.run_dunlin(["x.ec"]), (0, "", ""))
        size = len(self.read("x.c"))
        earlier = b"output of an earlier run\n"
        failed = ("dunlin: error -33056: write to the work or output file failed (system error "
                  "%d)\n" % errno.EFBIG)
        for where, limit in (("output", size - 16), ("work file", 4096)):
            for ignore_xfsz, expect in ((True, (1, "", failed)), (False, (3, "", ""))):
                with self.subTest(where=where, ignore_xfsz=ignore_xfsz):
                    self.write("x.c", earlier)
                    self.assertEqual(self.run_limited(["x.ec"], limit, ignore_xfsz), expect)
                    self.assertEqual(self.read("x.c"), earlier)
                    self.assertEqual(sorted(os.listdir(self.dir)), ["tmp", "x.c", "x.ec"])
                    self.assertNoWorkFiles()

    def test_includes_that_are_not_regular_files(self):
        fifo = os.path.join(self.dir, "pipe.h")
        os.mkfifo(fifo)
        for name in ("/dev/zero", fifo):
            with self.subTest(name=name):
                self.write("x.ec", b'EXEC SQL include "%s";\nint x;\n' % name.encode())
                self.assertEqual(self.run_dunlin(["x.ec"]), (
                    1, "", "dunlin: error -33042: cannot open file '%s' for reading: it is not "
                    "found or not readable, or includes are nested more than 64 deep\n"
                    "1 error(s) reported\n" % name))
                self.assertFalse(self.exists("x.c"))
                self.assertNoWorkFiles()

    def test_diagnostics_past_line_65535(self):
        for line in (65535, 65536, 70001, 140000):
            with self.subTest(line=line):
                self.write("e.ec", b"\n" * (line - 1) + b"$endif;\n")
                self.assertEqual(self.run_dunlin(["e.ec"]), (
                    1, "", "dunlin:e.ec:%d: error -33053: endif without a matching ifdef or "
                    "ifndef\n1 error(s) reported\n" % line))

    def test_clean_run_writes_nothing_to_stderr(self):
        self.write("x.ec")
        self.assertEqual(self.run_dunlin(["x.ec", "-G"]), (0, "", ""))
        with open(os.path.join(self.dir, "x.c")) as f:
            self.assertIn("#line", f.read())  # -G after the input is not an option

    def test_log_file(self):
        self.write("e.ec", WARN2_ERR1)
        status, out, err = self.run_dunlin(["-log", "l.txt", "e.ec"])
        self.assertEqual((status, out, err), (1, "", ""))
        with open(os.path.join(self.dir, "l.txt")) as f:
            log = f.read()
        self.assertEqual(len(log.splitlines()), 5)
        self.assertTrue(log.endswith("1 error(s) reported\n"))

        # A log that names the source would destroy it.
        status, out, err = self.run_dunlin(["-log", "./e.ec", "e.ec"])
        self.assertEqual((status, err), (1, "dunlin: error -33057: cannot open log file './e.ec' "
                                            "for writing, or it names the input file\n"))
        with open(os.path.join(self.dir, "e.ec"), "rb") as f:
            self.assertEqual(f.read(), WARN2_ERR1)

        status, out, err = self.run_dunlin(["-log", "no/such/dir/l.txt", "e.ec"])
        self.assertEqual(status, 1)
        self.assertEqual(err, "dunlin: error -33057: cannot open log file 'no/such/dir/l.txt' "
                              "for writing, or it names the input file\n")
        self.assertNoWorkFiles()

    def test_work_file_directory(self):
        self.write("x.ec")
        # TMP unset: TMPDIR, then /tmp. A TMP that names no directory ends
        # the run at once, and removes nothing.
        self.assertEqual(self.run_dunlin(["x.ec"], TMP=None, TMPDIR=self.work)[0], 0)
        status, _, err = self.run_dunlin(["x.ec"], TMP=self.dir + "/none")
        self.assertEqual(status, 1)
        self.assertRegex(err, r"^dunlin: error -33041: cannot create file '.*/none/eqaa\d{4}'\n$")

    def start_held(self, args, **extra):
        """Forks dunlin but holds it before exec until release() is called, so
        that its process id is known in advance."""
        r, w = os.pipe()
        pid = os.fork()
        if pid == 0:
            os.close(w)
            os.read(r, 1)
            os.chdir(self.dir)
            devnull = os.open(os.devnull, os.O_WRONLY)
            errf = os.open(os.path.join(self.work, "..", "stderr.txt"),
                           os.O_WRONLY | os.O_CREAT | os.O_TRUNC)
            os.dup2(devnull, 1)
            os.dup2(errf, 2)
            os.execve(DUNLIN, [DUNLIN] + args, self.env(**extra))
        os.close(r)
        return pid, w

    def wait(self, pid):
        _, status = os.waitpid(pid, 0)
        with open(os.path.join(self.dir, "stderr.txt")) as f:
            return os.waitstatus_to_exitcode(status), f.read()

    def test_all_work_file_names_taken(self):
        # Every name taken ends the run before the first pass; with "eqaa"
        # free, work file 1 gets it and work file 2 finds none. Either way
        # the run ends at once: no summary, and an earlier output stays.
        self.write("x.ec")
        self.write("x.c", b"output of an earlier run\n")
        letters = "abcdefghijklmnopqrstuvwxyz"
        for free in ([], ["aa"]):
            with self.subTest(free=free):
                for name in os.listdir(self.work):
                    os.remove(os.path.join(self.work, name))
                pid, w = self.start_held(["x.ec"])
                digits = "%04d" % (pid % 10000)
                for a in letters:
                    for b in letters:
                        if a + b not in free:
                            with open(os.path.join(self.work, "eq" + a + b + digits), "w") as f:
                                f.write("taken")
                os.write(w, b"go")
                os.close(w)
                status, err = self.wait(pid)
                self.assertEqual(status, 1)
                self.assertEqual(err, "dunlin: error -33041: cannot create file '%s/eqzz%s'\n"
                                 % (self.work, digits))
                self.assertEqual(len(os.listdir(self.work)), 676 - len(free))
                with open(os.path.join(self.work, "eqzz" + digits)) as f:
                    self.assertEqual(f.read(), "taken")
                with open(os.path.join(self.dir, "x.c"), "rb") as f:
                    self.assertEqual(f.read(), b"output of an earlier run\n")

    def test_work_file_steps_past_a_taken_name(self):
        self.write("x.ec")
        pid, w = self.start_held(["x.ec"])
        digits = "%04d" % (pid % 10000)
        taken = os.path.join(self.work, "eqaa" + digits)
        with open(taken, "w") as f:
            f.write("someone else's")
        os.write(w, b"go")
        os.close(w)
        self.assertEqual(self.wait(pid), (0, ""))
        self.assertEqual(os.listdir(self.work), ["eqaa" + digits])
        with open(taken) as f:
            self.assertEqual(f.read(), "someone else's")

    def test_interrupt_removes_work_files(self):
        fifo = os.path.join(self.dir, "wait.ec")
        os.mkfifo(fifo)
        self.write("wait.c", b"output of an earlier run\n")
        # Termination and hang-up end the run as the interrupt does.
        for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=number.name):
                p = subprocess.Popen([DUNLIN, "wait.ec"], cwd=self.dir,
                                     env=self.env(TMP=None, TMPDIR=self.work),
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE)
                name = "eqaa%04d" % (p.pid % 10000)
                deadline = time.time() + 30
                while name not in os.listdir(self.work) and time.time() < deadline:
                    time.sleep(0.05)
                self.assertEqual(os.listdir(self.work), [name])
                time.sleep(0.2)  # the first pass is now waiting for the FIFO
                p.send_signal(number)
                out, err = p.communicate(timeout=30)
                self.assertEqual(p.returncode, 3)
                self.assertNoWorkFiles()
                with open(os.path.join(self.dir, "wait.c"), "rb") as f:
                    self.assertEqual(f.read(), b"output of an earlier run\n")

    def test_termination_while_the_output_is_written(self):
        self.write("big.ec", b"".join(b"int a%d = %d; /* a comment */\n" % (i, i)
                                      for i in range(300000)))
        self.write("big.c", b"output of an earlier run\n")
        p = subprocess.Popen([DUNLIN, "big.ec"], cwd=self.dir, env=self.env(),
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        deadline = time.time() + 60
        while (not any(n.startswith("big.c.") for n in os.listdir(self.dir)) and
               p.poll() is None and time.time() < deadline):
            time.sleep(0.001)
        if p.poll() is not None:
            self.skipTest("the run ended before its output could be interrupted")
        p.send_signal(signal.SIGTERM)
        p.communicate(timeout=60)
        self.assertEqual(p.returncode, 3)
        self.assertNoWorkFiles()
        self.assertEqual(sorted(os.listdir(self.dir)), ["big.c", "big.ec", "tmp"])
        self.assertEqual(self.read("big.c"), b"output of an earlier run\n")

    def test_interrupt_in_the_second_pass(self):
        # A source long enough that the second pass runs for a while.
        self.write("big.ec", b"".join(b"int a%d = %d; /* a comment */\n" % (i, i)
                                      for i in range(150000)))
        self.write("big.c", b"output of an earlier run\n")
        p = subprocess.Popen([DUNLIN, "big.ec"], cwd=self.dir, env=self.env(),
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        second = "eqab%04d" % (p.pid % 10000)
        deadline = time.time() + 60
        while second not in os.listdir(self.work) and p.poll() is None and time.time() < deadline:
            time.sleep(0.002)
        if p.poll() is not None:
            self.skipTest("the run ended before the second pass could be interrupted")
        p.send_signal(signal.SIGINT)
        p.communicate(timeout=60)
        self.assertEqual(p.returncode, 3)
        self.assertNoWorkFiles()
        with open(os.path.join(self.dir, "big.c"), "rb") as f:
            self.assertEqual(f.read(), b"output of an earlier run\n")

    def test_interrupt_ignored_by_the_parent_stays_ignored(self):
        fifo = os.path.join(self.dir, "wait.ec")
        os.mkfifo(fifo)
        p = subprocess.Popen([DUNLIN, "wait.ec"], cwd=self.dir, env=self.env(),
                             preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_IGN),
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        deadline = time.time() + 30
        while not os.listdir(self.work) and time.time() < deadline:
            time.sleep(0.05)
        time.sleep(0.2)
        p.send_signal(signal.SIGINT)
        time.sleep(0.3)
        self.assertIsNone(p.poll())
        with open(fifo, "wb") as f:  # let the first pass finish
            f.write(b"int x;\n")
        p.communicate(timeout=30)
        self.assertEqual(p.returncode, 0)
        self.assertNoWorkFiles()

    def test_settings_from_the_environment(self):
        self.write("s.ec", b"EXEC SQL include sqlca;\nint x;\n")
        warning = ("dunlin:s.ec:1: warning -33036: this statement uses an extension of ANSI SQL\n"
                   "1 warning(s) reported\n")
        self.assertEqual(self.run_dunlin(["s.ec"]), (0, "", ""))
        self.assertEqual(self.run_dunlin(["s.ec"], DBANSIWARN="y"), (0, "", warning))
        # A flag setting is set only by Y or y.
        self.assertEqual(self.run_dunlin(["s.ec"], DBANSIWARN="1"), (0, "", ""))
        self.assertEqual(self.run_dunlin(["-ansi", "s.ec"]), (0, "", warning))
        # Backslashes in QUARNDIR are taken as "/", for the catalogs too.
        backslashed = KIT.replace("/", "\\")
        self.assertEqual(self.run_dunlin(["-G"], QUARNDIR=backslashed), (2, "", E_NO_INPUT))

    def test_locale_that_cannot_start(self):
        self.write("x.ec")
        status, out, err = self.run_dunlin(["x.ec"], CLIENT_LOCALE="xx_YY.bogus")
        self.assertEqual((status, out), (255, ""))
        self.assertRegex(err, r"^-2310\d \S.*\n$")
        self.assertFalse(self.exists("x.c"))

    def test_message_preload_failure(self):
        self.write("x.ec")
        empty = os.path.join(self.dir, "empty")
        os.mkdir(empty)
        status, out, err = self.run_dunlin(["x.ec"], QUARNDIR=empty)
        self.assertEqual((status, out, err), (1, "Unknown error message number '32766'\n", ""))
        self.assertFalse(self.exists("x.c"))

    def test_kit_tree_without_quarndir(self):
        # Unset, QUARNDIR is the directory above the program's own: the
        # catalogs and the kit's headers are found there.
        self.write("x.ec", b"EXEC SQL include sqlca;\n$ bogus;\n")
        status, out, err = self.run_dunlin(["x.ec"], QUARNDIR=None)
        self.assertEqual((status, out), (1, ""))
        self.assertIn("error -33200: 'bogus' is not a known type name", err)
        # A copy of the program outside any kit tree says what to set.
        alone = os.path.join(self.dir, "dunlin")
        with open(DUNLIN, "rb") as src, open(alone, "wb") as dst:
            dst.write(src.read())
        os.chmod(alone, 0o755)
        p = subprocess.run([alone, "x.ec"], cwd=self.dir, env=self.env(QUARNDIR=None),
                           capture_output=True, timeout=60)
        self.assertEqual(p.returncode, 1)
        self.assertEqual(p.stdout.decode(),
                         "dunlin: QUARNDIR is not set and this program is not in a kit tree; "
                         "set QUARNDIR to the kit directory (the one that holds bin, msg and "
                         "incl)\n")
        self.assertFalse(self.exists("x.c"))


if __name__ == "__main__":
    unittest.main()
