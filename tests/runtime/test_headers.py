#!/usr/bin/env python3
"""The runtime headers compile as C89, C99, C11 and C++ without a warning, and
statement blocks written the way the preprocessor writes them compile
against them."""
import os
import subprocess
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
KIT = os.environ.get("KIT_DIR", "")
INCL = os.path.join(KIT, "incl", "vade")
STRICT = ["-Wall", "-Wextra", "-pedantic", "-Werror", "-c"]


def compile_file(compiler, std, source, extra=()):
    with tempfile.TemporaryDirectory() as tmp:
        cmd = [compiler, "-std=" + std, *STRICT, *extra, "-I", INCL, source,
               "-o", os.path.join(tmp, "out.o")]
        return subprocess.run(cmd, capture_output=True, text=True)


class HeaderTest(unittest.TestCase):
    def test_every_header_in_every_language_mode(self):
        cases = [("gcc", "c89"), ("gcc", "c99"), ("gcc", "c11"), ("g++", "c++11"),
                 ("g++", "c++17")]
        for compiler, std in cases:
            with self.subTest(std=std):
                extra = ["-x", "c++"] if compiler == "g++" else []
                r = compile_file(compiler, std, os.path.join(HERE, "headers_all.c"), extra)
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertEqual(r.stderr, "")

    def test_generated_shapes_compile(self):
        # A qualifier initializer such as {2052} names only the first member
        # of dtime_t, which -Wextra's missing-field-initializers reports;
        # the preprocessor writes it that way, so that one class is allowed.
        for std in ("c89", "c99", "c11"):
            with self.subTest(std=std):
                r = compile_file("gcc", std, os.path.join(HERE, "headers_generated.c"),
                                 ["-Wno-missing-field-initializers", "-Wno-unused-variable",
                                  "-Wno-overlength-strings"])
                self.assertEqual(r.returncode, 0, r.stderr)


if __name__ == "__main__":
    unittest.main()
