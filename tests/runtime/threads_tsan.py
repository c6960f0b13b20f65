#!/usr/bin/env python3
"""The thread programs of programs/ (those built in the -thread style only)
under ThreadSanitizer: each is compiled with clang and -fsanitize=thread
against a kit whose runtime was built the same way, and run several times;
its output must equal NAME.out and ThreadSanitizer must report nothing.

  threads_tsan.py KIT_DIR [RUNS]
"""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CASES = os.path.join(HERE, "programs")


def thread_programs():
    names = []
    for f in sorted(os.listdir(CASES)):
        if f.endswith(".styles"):
            with open(os.path.join(CASES, f)) as s:
                if s.read().split() == ["thread"]:
                    names.append(f[:-len(".styles")])
    return names


def main():
    kit = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    env = dict(os.environ, QUARNDIR=kit, CC="clang",
               TSAN_OPTIONS="halt_on_error=1:exitcode=66")
    env.pop("DBDATE", None)
    failed = 0
    for name in thread_programs():
        with open(os.path.join(CASES, name + ".out")) as f:
            want = f.read()
        with tempfile.TemporaryDirectory(prefix="tsan-") as tmp:
            shutil.copy(os.path.join(CASES, name + ".ec"), tmp)
            b = subprocess.run([os.path.join(kit, "bin", "dcc"), "-thread", "-fsanitize=thread",
                                "-g", "-o", "prog", name + ".ec", "-lpthread"], cwd=tmp, env=env,
                               capture_output=True, text=True)
            if b.returncode != 0:
                print(f"{name}: build failed\n{b.stdout}{b.stderr}")
                failed += 1
                continue
            for run in range(runs):
                for f in os.listdir(tmp):
                    if f.endswith(".db"):
                        os.remove(os.path.join(tmp, f))
                r = subprocess.run(["./prog"], cwd=tmp, env=dict(env, DBPATH=tmp),
                                   capture_output=True, text=True, timeout=600)
                if r.returncode != 0 or r.stdout != want or "ThreadSanitizer" in r.stderr:
                    print(f"{name} (run {run + 1}): status {r.returncode}\n{r.stdout}{r.stderr}")
                    failed += 1
                    break
            else:
                print(f"{name}: {runs} runs without a report")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
