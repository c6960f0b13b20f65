#!/usr/bin/env python3
"""The shared runtime library exports its documented calls and nothing else:
every dynamic symbol it defines is named in runtime/README.md and declared
by a public header."""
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


if __name__ == "__main__":
    unittest.main()
