#!/usr/bin/env python3
"""The runtime headers compile as C89, C99, C11 and C++ without a warning,
statement blocks written the way the preprocessor writes them compile
against them, and the layouts and codes programs rely on are the ones
compiled in."""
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
                # The file's old-style malloc differs from the compiler's
                # built-in one: that warning is the program's, not ours.
                extra = extra + ["-Wno-builtin-declaration-mismatch"]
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


    def test_layouts_and_codes(self):
        with tempfile.TemporaryDirectory() as tmp:
            exe = os.path.join(tmp, "layout")
            for compiler, extra in (("gcc", ["-std=c89"]), ("g++", ["-x", "c++", "-std=c++17"])):
                with self.subTest(compiler=compiler):
                    r = subprocess.run([compiler, *extra, "-Wall", "-Wextra", "-I", INCL,
                                        os.path.join(HERE, "headers_layout.c"), "-o", exe],
                                       capture_output=True, text=True)
                    self.assertEqual(r.returncode, 0, r.stderr)
                    # Only the layout is checked: the status record is not read.
                    r = subprocess.run([exe], capture_output=True, text=True)
                    self.assertEqual(r.stdout, "")
                    self.assertEqual(r.returncode, 0)

    def test_beside_the_standard_headers(self):
        # exit() is declared with its standard prototype, so the standard
        # headers may come before or after ours, in C and C++.
        for order in (("stdlib.h", "sqlhdr.h"), ("sqlhdr.h", "stdlib.h")):
            for compiler, std in (("gcc", "c89"), ("gcc", "c11"), ("g++", "c++98"),
                                  ("g++", "c++17")):
                with self.subTest(order=order, std=std):
                    with tempfile.TemporaryDirectory() as tmp:
                        src = os.path.join(tmp, "t.c")
                        with open(src, "w") as f:
                            f.write("#include <%s>\n#include <%s>\n#include <stdio.h>\n"
                                    "#include <string.h>\n"
                                    "void stop(void);\nvoid stop(void) { exit(1); }\n" % order)
                        extra = ["-x", "c++"] if compiler == "g++" else []
                        r = compile_file(compiler, std, src, extra)
                        self.assertEqual(r.returncode, 0, r.stderr)
                        self.assertEqual(r.stderr, "")

    def test_no_standard_header_included(self):
        # Every header, alone, declares nothing of the standard library
        # beyond exit(): a program's own "char *malloc();" must stand.
        names = sorted(n for n in os.listdir(INCL) if n.endswith(".h"))
        self.assertIn("sqlhdr.h", names)
        for name in names:
            with self.subTest(header=name):
                with tempfile.TemporaryDirectory() as tmp:
                    src = os.path.join(tmp, "t.c")
                    with open(src, "w") as f:
                        f.write("#include <%s>\n#ifdef NULL\n#error NULL defined\n#endif\n"
                                "#ifdef EOF\n#error EOF defined\n#endif\n"
                                "char *malloc();\nint size_t;\nint FILE;\n" % name)
                    r = compile_file("gcc", "c89", src, ["-Wno-builtin-declaration-mismatch"])
                    self.assertEqual(r.returncode, 0, r.stderr)


if __name__ == "__main__":
    unittest.main()
