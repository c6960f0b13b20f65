#!/usr/bin/env python3
"""The shared runtime library exports its documented calls and nothing else:
every dynamic symbol it defines is named in runtime/README.md and declared
by a public header, and every call a public header declares is exported.
Every C entry point of the sources is a function-try-block ended by the
guard, so no C++ exception reaches a C caller."""
import os
import re
import subprocess
import unittest

KIT = os.environ.get("KIT_DIR", "")
SOURCE = os.environ.get("KIT_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
INCL = os.path.join(KIT, "incl", "vade")


def exported():
    lib = os.path.join(KIT, "lib", "libsqlrun.so")
    out = subprocess.run(["nm", "-D", "--defined-only", lib], capture_output=True, text=True,
                         check=True).stdout
    return {line.split()[-1] for line in out.splitlines() if line.strip()}


def declared():
    """Function names the public headers declare (comments and macros aside)."""
    names = set()
    for name in os.listdir(INCL):
        if not name.endswith(".h"):
            continue
        with open(os.path.join(INCL, name)) as f:
            text = f.read()
        text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
        text = re.sub(r"^\s*#.*$", " ", text, flags=re.M)
        for m in re.finditer(r"\b([A-Za-z_]\w*)\s*\(((?:[^()]|\([^()]*\))*)\)\s*(noexcept|throw\s*\(\s*\))?\s*;",
                             text):
            if m.group(1) not in ("exit",):
                names.add(m.group(1))
    return names


class ExportTest(unittest.TestCase):
    def test_exports_are_the_documented_calls(self):
        with open(os.path.join(SOURCE, "runtime", "README.md")) as f:
            readme = f.read()
        symbols = exported()
        self.assertIn("_iqslct", symbols)
        undocumented = sorted(s for s in symbols if not re.search(r"\b%s\b" % re.escape(s), readme))
        self.assertEqual(undocumented, [], "exported but not in runtime/README.md")
        undeclared = sorted(symbols - declared())
        self.assertEqual(undeclared, [], "exported but declared by no public header")
        missing = sorted(declared() - symbols)
        self.assertEqual(missing, [], "declared by a public header but not exported")


    def test_every_entry_point_is_guarded(self):
        # Definitions at the top level of an extern "C" block are
        # function-try-blocks ended by ENTRY_GUARD (sqlrun_sqlca, marked
        # extern "C" on its own, catches inside).
        runtime = os.path.join(SOURCE, "runtime")
        unguarded = []
        for name in sorted(os.listdir(runtime)):
            if not name.endswith(".cc") or name.endswith("_test.cc"):
                continue
            with open(os.path.join(runtime, name)) as f:
                lines = f.read().split("\n")
            inside = False
            for i, line in enumerate(lines):
                if line.startswith('extern "C" {'):
                    inside = True
                    continue
                if line.startswith('} // extern "C"'):
                    inside = False
                    continue
                single = line.startswith('extern "C" ') and "(" in line
                if not (inside or single) or not line or line[0] in " /#}" or "(" not in line:
                    continue
                if line.startswith(("static ", "ENTRY_GUARD")) or line.endswith(";"):
                    continue
                # The signature runs to the line that opens the body.
                k = i
                while k < len(lines) and "{" not in lines[k]:
                    k += 1
                if not single and (k == len(lines) or "try {" not in lines[k]):
                    unguarded.append("%s:%d %s" % (name, i + 1, line))
        self.assertEqual(unguarded, [])


if __name__ == "__main__":
    unittest.main()
