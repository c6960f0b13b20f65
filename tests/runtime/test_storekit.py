#!/usr/bin/env python3
"""storekit's six functions against a fresh stores7, through the C program
that checks them (samples/storekit/storekit_check.c)."""
import os
import subprocess
import tempfile
import unittest

KIT = os.environ.get("KIT_DIR", "")
BUILD = os.environ.get("KIT_BUILD_DIR", "")


class StorekitTest(unittest.TestCase):
    def test_six_functions(self):
        env = dict(os.environ, QUARNDIR=KIT)
        with tempfile.TemporaryDirectory() as empty, tempfile.TemporaryDirectory() as stores:
            r = subprocess.run([os.path.join(KIT, "bin", "mkstores7")], cwd=stores, env=env,
                               capture_output=True, text=True)
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertEqual(r.stdout, "stores7: 30 customers, 25 orders, 61 items, 25 stock, "
                                       "13 catalog, 9 manufact\n")
            check = os.path.join(BUILD, "samples", "storekit", "storekit_check")
            r = subprocess.run([check, empty, stores], env=env, capture_output=True, text=True)
            self.assertEqual(r.stdout, "storekit: all checks passed\n", r.stderr)
            self.assertEqual(r.returncode, 0)


if __name__ == "__main__":
    unittest.main()
