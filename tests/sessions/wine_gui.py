#!/usr/bin/env python3
"""Clerk's real windows under wine: clerk.exe of a Windows kit runs on a
virtual X display (Xvfb) and is driven with keys (xdotool), as a user drives
it. It opens the customer dialog from the menu, types a new customer (the
mnemonics of the labels move between the fields, the state field's typing
limit cuts a third letter), inserts it, answers the boxes with Enter (their
default buttons), leaves the dialog with Exit and the program with Alt+F4.
The database must then hold the customer, and the program must have ended
with status 0.

Skipped, and saying so, when Xvfb or xdotool is missing.

  wine_gui.py --kit WINKIT --native KIT
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
import sqlite3

STEP_TIMEOUT = 60


def xdotool(*args):
    r = subprocess.run(["xdotool"] + list(args), capture_output=True, text=True,
                       timeout=STEP_TIMEOUT)
    if r.returncode != 0:
        raise RuntimeError("xdotool %s: %s" % (" ".join(args), r.stderr.strip()))
    return r.stdout.split()


def window(title):
    """Waits for the window of that title to be shown and gives it the
    keyboard. A window can be found a moment before it is mapped, and the X
    server refuses the focus for it then (BadMatch): that is tried again."""
    deadline = time.time() + STEP_TIMEOUT
    while True:
        try:
            w = xdotool("search", "--sync", "--onlyvisible", "--name", "^%s$" % title)[0]
            xdotool("windowfocus", "--sync", w)
            break
        except (RuntimeError, IndexError, subprocess.TimeoutExpired):
            if time.time() > deadline:
                raise
            time.sleep(0.3)
    time.sleep(0.3)
    return w


def keys(*names):
    xdotool("key", "--delay", "60", *names)
    time.sleep(0.3)


def typed(text):
    xdotool("type", "--delay", "60", text)
    time.sleep(0.3)


def start_display(work):
    """Xvfb on the first free display; its process and the display name."""
    path = os.path.join(work, "display")
    with open(path, "w+") as f:
        x = subprocess.Popen(["Xvfb", "-displayfd", str(f.fileno()), "-screen", "0",
                              "800x600x24", "-nolisten", "tcp"], pass_fds=(f.fileno(),),
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        with open(path) as f:
            number = f.read().strip()
        if number:
            return x, ":" + number
        time.sleep(0.1)
    x.kill()
    raise RuntimeError("Xvfb did not start")


def session(kit, env):
    clerk = subprocess.Popen(["wine", os.path.join(kit, "bin", "clerk.exe")], cwd=env["DBPATH"],
                             env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window("Clerk for QUARN-VADE/C for Win32")
        keys("alt+c", "o")
        window("Database Stores7 - Customer Information")
        typed("4242")
        keys("alt+f")
        typed("Ada")
        keys("alt+l")
        typed("Lovelace")
        keys("alt+t")
        typed("CAX")
        keys("alt+i")
        window("Message from Clerk")
        keys("Return")
        window("Database Stores7 - Customer Information")
        keys("alt+x")
        time.sleep(1)
        window("Clerk for QUARN-VADE/C for Win32")
        keys("alt+F4")
        window("Message From Clerk")
        keys("Return")
        return clerk.wait(timeout=STEP_TIMEOUT)
    finally:
        if clerk.poll() is None:
            clerk.kill()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--kit", required=True, help="the Windows kit")
    ap.add_argument("--native", required=True, help="the native kit whose mkstores7 is run")
    a = ap.parse_args()
    missing = [t for t in ("Xvfb", "xdotool") if shutil.which(t) is None]
    if missing:
        print("wine gui: SKIPPED: %s not installed" % " and ".join(missing))
        return 0
    kit, native = os.path.abspath(a.kit), os.path.abspath(a.native)
    work = tempfile.mkdtemp(prefix="winegui-")
    x = None
    # A wine prefix of its own: its programs have a display from the start.
    prefix = os.path.join(os.path.dirname(kit), "guiprefix")
    env = dict(os.environ, WINEDEBUG="-all", WINEPREFIX=prefix, QUARNDIR=kit,
               WINEPATH=os.path.join(kit, "lib"), DBPATH=work)
    try:
        r = subprocess.run([os.path.join(native, "bin", "mkstores7")], cwd=work,
                           env=dict(env, QUARNDIR=native), capture_output=True, text=True)
        if r.returncode != 0:
            print("wine gui: mkstores7 failed: " + r.stderr)
            return 1
        x, env["DISPLAY"] = start_display(work)
        os.environ["DISPLAY"] = env["DISPLAY"]  # xdotool's
        subprocess.run(["wineboot", "-i"], env=env, capture_output=True, timeout=300)
        status = session(kit, env)
        con = sqlite3.connect(os.path.join(work, "stores7.db"))
        rows = con.execute("select customer_num, fname, lname, state from customer"
                           " where customer_num = 4242").fetchall()
        con.close()
        got = [tuple(str(v).rstrip() for v in row) for row in rows]
        want = [("4242", "Ada", "Lovelace", "CA")]
        if status != 0 or got != want:
            print("wine gui: FAILED: exit %s, customer rows %r (want %r)" % (status, got, want))
            return 1
        print("wine gui: passed")
        return 0
    except (RuntimeError, subprocess.TimeoutExpired) as e:
        print("wine gui: FAILED: %s" % e)
        return 1
    finally:
        subprocess.run(["wineserver", "-k"], env=env, capture_output=True)
        if x is not None:
            x.kill()
            x.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
