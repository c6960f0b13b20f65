#!/usr/bin/env python3
"""The window samples on the real terminal backend: each runs in a detached
tmux session of 80 by 24 cells, is driven with keys (send-keys) and read
back from the screen (capture-pane).

  test_terminal.py          (KIT_DIR names the kit tree)
"""
import os
import shutil
import sqlite3
import subprocess
import tempfile
import time
import unittest

KIT = os.environ.get("KIT_DIR", "")
# How long a screen may take to show what a key asked for; a slow machine
# (a sanitizer build building ten thousand rows) gets the whole of it.
PATIENCE = 120


class Screen:
    def __init__(self, program, workdir, client_locale=None):
        self.socket = "uitest-%d-%s" % (os.getpid(), program)
        self.env = dict(os.environ, LC_ALL="C.UTF-8", QUARNDIR=KIT, DBPATH=workdir)
        self.env.pop("TMUX", None)
        self.env.pop("CLIENT_LOCALE", None)
        if client_locale:
            self.env["CLIENT_LOCALE"] = client_locale
        command = "%s; echo program ended with $?; sleep 600" % os.path.join(KIT, "bin", program)
        self.tmux("new-session", "-d", "-x", "80", "-y", "24", "-c", workdir, command)

    def tmux(self, *args):
        return subprocess.run(["tmux", "-u", "-f", "/dev/null", "-L", self.socket] + list(args),
                              env=self.env, capture_output=True, text=True, check=True).stdout

    def keys(self, *keys):
        for k in keys:
            self.tmux("send-keys", k)

    def text(self, literal):
        self.tmux("send-keys", "-l", literal)

    def screen(self):
        return self.tmux("capture-pane", "-p")

    def wait_for(self, *texts):
        """The screen once it shows every one of texts (it is drawn in parts)."""
        deadline = time.monotonic() + PATIENCE
        while True:
            s = self.screen()
            if all(t in s for t in texts):
                return s
            if time.monotonic() > deadline:
                raise AssertionError("the screen never showed %r:\n%s" % (texts, s))
            time.sleep(0.1)

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], env=self.env,
                       capture_output=True)


class TerminalTest(unittest.TestCase):
    def setUp(self):
        self.assertTrue(shutil.which("tmux"), "tmux is not installed")
        self.dir = tempfile.mkdtemp(prefix="terminal-")
        self.screens = []

    def tearDown(self):
        for s in self.screens:
            s.close()
        shutil.rmtree(self.dir, ignore_errors=True)

    def start(self, program, stores7=True, client_locale=None):
        if stores7:
            subprocess.run([os.path.join(KIT, "bin", "mkstores7")], cwd=self.dir, check=True,
                           env=dict(os.environ, QUARNDIR=KIT, DBPATH=self.dir),
                           capture_output=True)
        s = Screen(program, self.dir, client_locale)
        self.screens.append(s)
        return s

    def test_clerk(self):
        # The program's texts are in code page 1252, the terminal's in UTF-8.
        s = self.start("clerk", client_locale="en_US.1252")
        s.wait_for("Clerk for QUARN-VADE/C for Win32")
        s.keys("M-c")
        s.wait_for("Open Database")
        s.keys("o")
        s.wait_for("Database Stores7 - Customer Information")
        s.text("101")
        s.keys("M-s")
        s.wait_for("Brindle Racquets", "Customer Number  101", "First Name       Alma",
                   "415-555-0101")
        # Not found: a message box over the dialog, Enter takes it away.
        s.keys("BSpace", "BSpace", "BSpace")
        s.text("999")
        s.keys("M-s")
        s.wait_for("The selected customer does not exist in the database")
        s.keys("Enter")
        # A name typed on the terminal reaches the database in the client's
        # code set and comes back as it was typed.
        s.keys("M-c")
        s.text("310")
        s.keys("Tab")
        s.text("Zoé")
        s.keys("M-i")
        s.wait_for("Inserted")
        s.keys("Enter")
        s.keys("M-c")
        s.text("310")
        s.keys("M-s")
        s.wait_for("First Name       Zoé")
        con = sqlite3.connect(os.path.join(self.dir, "stores7.db"))
        row = con.execute("select hex(fname) from customer where customer_num = 310").fetchone()
        con.close()
        self.assertEqual(row, ("5A6FE9",))
        s.keys("M-x")
        s.wait_for("F10 or Alt+letter: menu")
        s.keys("M-F4")
        s.wait_for("Closing Session")
        s.keys("n")
        s.keys("M-c")
        s.wait_for("Open Database")
        s.keys("x")
        s.wait_for("Closing Session")
        s.keys("Enter")
        s.wait_for("program ended with 0")

    def test_signon(self):
        s = self.start("signon")
        s.wait_for("SignOn Demo for QUARN-Connect for Win32")
        s.keys("F10")
        s.wait_for("Run")
        s.keys("Enter")
        s.wait_for("Login Parameters", "Fill in desired values.", "stores7")
        s.text("dbserv")
        for _ in range(5):
            s.keys("Tab")
        s.text("secret")
        screen = s.wait_for("******")
        self.assertNotIn("secret", screen)
        s.keys("Enter")
        s.wait_for("Customer Records Found", "101  Alma            Brindle",
                   "Number  First Name      Last Name")
        s.keys("Enter")
        s.keys("M-f")
        s.wait_for("Run")
        s.keys("r")
        s.wait_for("Login Parameters", "dbserv")
        s.keys("Escape")
        s.wait_for("F10 or Alt+letter: menu")
        s.keys("C-q")
        s.wait_for("Closing Session")
        s.keys("y")
        s.wait_for("program ended with 0")

    def test_cancel(self):
        s = self.start("cancel", stores7=False)
        s.wait_for("SQL Windows Cancel Demo")
        s.keys("M-f")
        s.wait_for("Build Table")
        s.keys("b")
        s.wait_for("Start building table!  Please wait!")
        s.keys("Enter")
        s.wait_for("The count is: 10000 rows")
        s.keys("Enter")
        s.wait_for("The table is built!")
        con = sqlite3.connect(os.path.join(self.dir, "cancel.db"))
        rows = con.execute("select int_fld, char_fld1, char_fld2 from canceldemo "
                           "where int_fld in (0, 1, 2, 3, 9999) order by int_fld").fetchall()
        con.close()
        self.assertEqual(rows, [(0, "Quarn", "Software"),
                                (1, "4100 Larchmont Drive", "Elm Hollow, CA"),
                                (2, "Quarn", "Software"),
                                (3, "4100 Larchmont Drive", "Elm Hollow, CA"),
                                (9999, "4100 Larchmont Drive", "Elm Hollow, CA")])
        s.keys("Enter")
        s.keys("M-f")
        s.wait_for("Query...")
        s.keys("q")
        s.wait_for("0.00016667 minutes")
        s.keys("Enter")
        s.wait_for("Server Process Interrupted!")
        s.keys("Enter")
        s.keys("M-F4")
        s.wait_for("Closing Session")
        s.keys("Enter")
        s.wait_for("program ended with 0")
        self.assertFalse(os.path.exists(os.path.join(self.dir, "cancel.db")))


if __name__ == "__main__":
    unittest.main()
