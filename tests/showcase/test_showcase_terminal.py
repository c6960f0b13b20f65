#!/usr/bin/env python3
"""showcase on the real terminal backend, in a detached tmux session of 80
by 24 cells: choose a category and a demonstration with the keys, open the
viewer, run the demonstration and read its output from the screen.

  test_showcase_terminal.py          (KIT_DIR names the kit tree)
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "sessions"))
from test_terminal import KIT, Screen  # noqa: E402


class ShowcaseTerminalTest(unittest.TestCase):
    def test_browse_run_and_read_output(self):
        self.assertTrue(shutil.which("tmux"), "tmux is not installed")
        d = tempfile.mkdtemp(prefix="showcase-terminal-")
        env = dict(os.environ, QUARNDIR=KIT, DBPATH=d)
        subprocess.run([os.path.join(KIT, "bin", "mkstores7")], cwd=d, check=True, env=env,
                       capture_output=True)
        s = Screen("showcase", d)
        try:
            s.wait_for("VADE/C for Windows Demonstration Program")
            # The category list: the fifth entry is the decimal functions.
            s.keys("Down", "Down", "Down", "Down", "Down")
            s.wait_for("Decimal functions")
            # The demonstration list drops down once a category is chosen.
            s.keys("Tab", "Down")
            s.wait_for("decadd - add decimals")
            s.keys("Enter", "Enter")
            # The viewer fills its source list once it is open.
            s.wait_for("View and Run Code Window")
            s.wait_for("decadd.ec - adds decimal numbers with decadd.")
            s.keys("Enter")
            s.wait_for("12345.6789 + 0.0011 = 12345.68")
            s.wait_for("-987.65 + 12.5 = -975.15")
            s.keys("Escape")
            s.wait_for("VADE/C for Windows Demonstration Program")
            s.keys("Escape")
            s.wait_for("program ended with 0")
            with open(os.path.join(d, "outfile.txt")) as f:
                self.assertEqual(f.read(), "12345.6789 + 0.0011 = 12345.68\n"
                                           "-987.65 + 12.5 = -975.15\n")
        finally:
            s.close()
            shutil.rmtree(d, ignore_errors=True)


if __name__ == "__main__":
    unittest.main()
