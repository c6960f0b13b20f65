#!/usr/bin/env python3
"""Bad input to the statement parser: each case gets its documented message,
the statement after it is still translated (its generator runs), and dunlin
neither crashes nor hangs.

Each case is a file whose bad statement is followed by a good one; the good
statement's effect is checked in the diagnostics (a warning it must raise
under -ansi) or in the output of a run without the bad statement.
"""
import os
import subprocess
import sys
import tempfile
import unittest

KIT = os.environ.get("KIT_DIR", "")
DUNLIN = os.path.join(KIT, "bin", "dunlin")
DECLS = "EXEC SQL BEGIN DECLARE SECTION;\nint n;\nEXEC SQL END DECLARE SECTION;\n"
# Draws -33036 under -ansi, so its presence in the diagnostics shows it was parsed.
PROBE = "EXEC SQL FETCH PREVIOUS probe_cursor INTO :n;\n"


def run(source, *args, timeout=60):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "case.ec")
        with open(path, "w") as f:
            f.write(source)
        env = dict(os.environ, QUARNDIR=KIT)
        p = subprocess.run([DUNLIN, *args, "case.ec"], cwd=tmp, env=env, capture_output=True,
                           timeout=timeout)
        out = os.path.join(tmp, "case.c")
        text = None
        if os.path.exists(out):
            with open(out) as f:
                text = f.read()
        return p.returncode, p.stderr.decode(errors="replace"), text


class BadInput(unittest.TestCase):
    def assertNoCrash(self, status):
        self.assertIn(status, (0, 1), "dunlin ended by a signal or an unexpected status")

    def test_errors_then_next_statement(self):
        cases = [
            # (bad statement, message number it must draw)
            ("SELECT a FROM t WHERE " + "(\n" * 400 + "a = 1" + ")\n" * 400 + ";", "-33051"),
            ("SELECT a FROM t WHERE b = :undeclared;", "-33040"),
            ("SELECT a FROM t WHERE b = :n.member;", "-33040"),
            ("DECLARE " + "c" * 200 + " CURSOR FOR SELECT a FROM t;", "-33025"),
            ("SELECT a FROM t t2 t3;", "-33051"),
            ("DELETE FROM t WHERE a = ;", "-33051"),
            # A subscript too long to hold is reported, never cut.
            ("SELECT a FROM t WHERE b = :n[" + "1 +\n" * 5000 + "1];", "-33048"),
        ]
        for bad, number in cases:
            with self.subTest(bad=bad[:40]):
                status, err, _ = run(DECLS + "EXEC SQL " + bad + "\n" + PROBE, "-ansi")
                self.assertNoCrash(status)
                self.assertEqual(status, 1)
                self.assertIn("error " + number, err)
                self.assertIn("warning -33036", err)

    def test_keywords_in_every_name_position(self):
        # Non-function keywords as cursor, statement, table, column and
        # alias names are accepted through the keyword retry.
        words = ["order", "table", "select", "values", "cursor", "mode", "close", "insert"]
        stmts = []
        for w in words:
            stmts += [
                "EXEC SQL DECLARE %s CURSOR FOR SELECT %s FROM %s;" % (w, w, w),
                "EXEC SQL PREPARE %s FROM 'x';" % w,
                "EXEC SQL INSERT INTO %s (%s) VALUES (1);" % (w, w),
            ]
        status, err, text = run(DECLS + "\n".join(stmts) + "\n")
        self.assertEqual(status, 0, err)
        self.assertIsNotNone(text)

    def test_ten_thousand_items(self):
        items = ",\n".join("c%d" % i for i in range(10000))
        status, err, text = run(DECLS + "EXEC SQL SELECT " + items + " INTO :n FROM t;\n",
                                timeout=120)
        self.assertEqual(status, 0, err)
        self.assertIn(" c9999 FROM t", text)

    def test_declaration_texts_keep_their_own_limits(self):
        # The raw texts of a declaration section share one buffer: a long
        # initializer (its limit 64 KB) does not lift a dimension's 16 KB
        # limit, and a short dimension after a refused one is read whole.
        long_sum = "1" + " + 1\n" * 5000
        source = ("EXEC SQL BEGIN DECLARE SECTION;\n"
                  "int big = " + long_sum + ";\n"
                  "int wide[" + long_sum + "];\n"
                  "int narrow[2 + 3];\n"
                  "int n;\n"
                  "EXEC SQL END DECLARE SECTION;\n" + PROBE)
        status, err, text = run(source, "-ansi")
        self.assertEqual(status, 1, err)
        errors = [line for line in err.splitlines() if " error " in line]
        self.assertEqual(len(errors), 1, err)
        self.assertRegex(errors[0], r"^dunlin:case\.ec:10003: error -33048: ")
        self.assertIn("case.ec:10007: warning -33036", err)
        self.assertIsNone(text)

    def test_statement_cut_off_by_end_of_file(self):
        status, err, text = run(DECLS + "EXEC SQL DELETE FROM t WHERE a =")
        self.assertNoCrash(status)
        self.assertEqual(status, 1)
        self.assertIsNone(text)


if __name__ == "__main__":
    if not os.path.exists(DUNLIN):
        sys.exit("KIT_DIR does not hold bin/dunlin")
    unittest.main()
