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

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_cases  # noqa: E402


def thread_programs():
    return [c for c in program_cases.program_cases() if c.styles() == ("thread",)]


def main():
    kit = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    env = dict(os.environ, QUARNDIR=kit, CC="clang",
               TSAN_OPTIONS="halt_on_error=1:exitcode=66")
    env.pop("DBDATE", None)
    failed = 0
    for case in thread_programs():
        name = case.name
        want = case.output()
        with tempfile.TemporaryDirectory(prefix="tsan-") as tmp:
            shutil.copy(case.source, tmp)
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
