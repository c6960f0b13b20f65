#!/usr/bin/env python3
"""A throw-away PostgreSQL server for the tests: initdb into a temporary
directory, a free port on 127.0.0.1 (and a socket in that directory), no
other address. The superuser's password is made at random for each server,
kept in a password file readable by its owner only, and reaches the client
library through PGPASSFILE: no program and no hosts file holds it.

  pgserver.py start DIR    starts a server in DIR, prints the lines to add
                           to the environment (QUARNSQLHOSTS, PGPASSFILE)
  pgserver.py stop DIR     stops it

As root the server runs as the user "postgres" (initdb refuses root).
Used from Python: with Server() as s: ... s.env() ...
"""
import os
import pwd
import secrets
import shutil
import socket
import subprocess
import sys
import tempfile
import time

SERVER_NAME = "testpg"
LOGIN_USER = "clerk"  # the user the test programs put in the login-parameters record
TRUSTED_USER = "demo"  # the user of the test programs' CONNECT ... USER


def bin_dir():
    for base in ("/usr/lib/postgresql",):
        if os.path.isdir(base):
            versions = sorted((v for v in os.listdir(base)
                               if os.path.exists(os.path.join(base, v, "bin", "initdb"))),
                              key=lambda v: int(v) if v.isdigit() else 0)
            if versions:
                return os.path.join(base, versions[-1], "bin")
    path = shutil.which("initdb")
    return os.path.dirname(path) if path else None


def available():
    return bin_dir() is not None


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Server:
    def __init__(self, root=None):
        self.root = root or tempfile.mkdtemp(prefix="pgtest-")
        self.data = os.path.join(self.root, "data")
        self.port = None
        self.user = "kit"
        self.started = False

    def _as_owner(self, args):
        if os.getuid() == 0:
            return ["runuser", "-u", "postgres", "--"] + args
        return args

    def start(self):
        b = bin_dir()
        if b is None:
            raise RuntimeError("no PostgreSQL server programs installed")
        os.makedirs(self.root, exist_ok=True)
        os.chmod(self.root, 0o755)
        if os.getuid() == 0:
            pw = pwd.getpwnam("postgres")
            os.chown(self.root, pw.pw_uid, pw.pw_gid)
        password = secrets.token_hex(16)
        pwfile = os.path.join(self.root, "initpw")
        with open(os.open(pwfile, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600), "w") as f:
            f.write(password + "\n")
        if os.getuid() == 0:
            os.chown(pwfile, pwd.getpwnam("postgres").pw_uid, -1)
        r = subprocess.run(self._as_owner([os.path.join(b, "initdb"), "-D", self.data, "-U",
                                           self.user, "--pwfile", pwfile, "-A", "scram-sha-256",
                                           "-E", "UTF8", "--locale", "C", "--no-sync"]),
                           capture_output=True, text=True)
        os.remove(pwfile)
        if r.returncode != 0:
            raise RuntimeError("initdb failed: " + r.stderr)
        # The user the programs name in CONNECT ... USER demo logs in on the
        # loopback address without a password (the programs give a word that
        # is no password of any user here).
        hba = os.path.join(self.data, "pg_hba.conf")
        with open(hba) as f:
            rules = f.read()
        with open(hba, "w") as f:
            f.write("host all %s 127.0.0.1/32 trust\n" % TRUSTED_USER + rules)
        self.port = free_port()
        opts = ("-c listen_addresses=127.0.0.1 -c port=%d -c unix_socket_directories=%s "
                "-c fsync=off -c synchronous_commit=off -c full_page_writes=off "
                "-c max_connections=60" % (self.port, self.root))
        log = os.path.join(self.root, "server.log")
        r = subprocess.run(self._as_owner([os.path.join(b, "pg_ctl"), "-D", self.data, "-l", log,
                                           "-o", opts, "-w", "-t", "60", "start"]),
                           capture_output=True, text=True)
        if r.returncode != 0:
            raise RuntimeError("server start failed: " + r.stderr + open(log).read()[-2000:])
        self.started = True
        # The password file for the client library, and the hosts file.
        self.passfile = os.path.join(self.root, "pgpass")
        with open(os.open(self.passfile, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600), "w") as f:
            f.write("127.0.0.1:%d:*:%s:%s\n" % (self.port, self.user, password))
        # A second login, as the programs set it in the login-parameters
        # record; its password too only in the password file.
        clerk = secrets.token_hex(16)
        with open(self.passfile, "a") as f:
            f.write("127.0.0.1:%d:*:%s:%s\n" % (self.port, LOGIN_USER, clerk))
        r = self.psql_input("CREATE ROLE %s LOGIN CREATEDB PASSWORD '%s';\n"
                            "CREATE ROLE %s LOGIN CREATEDB IN ROLE %s;\n"
                            % (LOGIN_USER, clerk, TRUSTED_USER, self.user))
        if r.returncode != 0:
            raise RuntimeError("role: " + r.stderr)
        self.hosts = os.path.join(self.root, "sqlhosts")
        with open(self.hosts, "w") as f:
            f.write("# throw-away test server\n")
            f.write("%s postgres 127.0.0.1 %d user=%s,connect_timeout=10\n"
                    % (SERVER_NAME, self.port, self.user))
        return self

    def env(self):
        return {"QUARNSQLHOSTS": self.hosts, "PGPASSFILE": self.passfile}

    def psql(self, sql, database="postgres", tuples=False):
        env = dict(os.environ)
        env["PGPASSFILE"] = self.passfile
        return subprocess.run([os.path.join(bin_dir(), "psql"), "-X", "-q", "-v",
                               "ON_ERROR_STOP=1", "-h", "127.0.0.1", "-p", str(self.port),
                               "-U", self.user, "-d", database] + (["-At"] if tuples else []) +
                              ["-c", sql],
                              env=env, capture_output=True, text=True)

    def psql_input(self, script, database="postgres"):
        """Runs statements read from standard input (nothing of them in the
        process list)."""
        env = dict(os.environ)
        env["PGPASSFILE"] = self.passfile
        return subprocess.run([os.path.join(bin_dir(), "psql"), "-X", "-q", "-v",
                               "ON_ERROR_STOP=1", "-h", "127.0.0.1", "-p", str(self.port),
                               "-U", self.user, "-d", database], input=script,
                              env=env, capture_output=True, text=True)

    def stop(self):
        if self.started:
            subprocess.run(self._as_owner([os.path.join(bin_dir(), "pg_ctl"), "-D", self.data,
                                           "-m", "immediate", "-w", "stop"]),
                           capture_output=True, text=True)
            self.started = False

    def remove(self):
        self.stop()
        shutil.rmtree(self.root, ignore_errors=True)

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.remove()


def main(argv):
    if len(argv) != 3 or argv[1] not in ("start", "stop"):
        print(__doc__, file=sys.stderr)
        return 2
    s = Server(argv[2])
    if argv[1] == "start":
        s.start()
        with open(os.path.join(argv[2], "port"), "w") as f:
            f.write(str(s.port))
        for k, v in s.env().items():
            print("export %s=%s" % (k, v))
        return 0
    s.started = True
    s.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
