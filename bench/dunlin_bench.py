#!/usr/bin/env python3
"""dunlin over generated .ec files of about 10,000, 100,000, 400,000 and
800,000 lines: lines per second, peak memory (maximum resident set size of
the dunlin process, by /usr/bin/time) and the time of `gcc -E -x c` on the
same file, measured side by side, with the ratio of the two, for each size,
in one run. The aim: at most 1.15 times gcc -E at 100,000 lines, time linear
in the size, peak memory under 10 MB at 800,000 lines.

  dunlin_bench.py [--kit DIR] [--gen PATH] [--sizes 10000,100000,400000,800000]
                  [--repeat N] [--cc gcc]

--kit defaults to <repo>/build/kit, --gen to <repo>/../shared/bench/gen_ec.py.
Each size is translated --repeat times (default 3), alternating with gcc -E;
the best time of each is shown.
A run that ends with errors is reported with its status and first message.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run_once(dunlin, env, cwd, name):
    start = time.perf_counter()
    p = subprocess.run([dunlin, name], cwd=cwd, env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    return p.returncode, time.perf_counter() - start, p.stderr


def run_cc_once(cc, cwd, name):
    start = time.perf_counter()
    p = subprocess.run([cc, "-E", "-x", "c", name, "-o", os.devnull], cwd=cwd,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return p.returncode, time.perf_counter() - start


def peak_rss_kb(dunlin, env, cwd, name):
    """Peak resident size of one dunlin run in KB, measured by /usr/bin/time
    (a fork from this interpreter would count the interpreter's own pages)."""
    timer = "/usr/bin/time"
    if not os.path.exists(timer):
        return float("nan")
    with tempfile.NamedTemporaryFile("r", suffix=".rss") as out:
        subprocess.run([timer, "-f", "%M", "-o", out.name, dunlin, name], cwd=cwd, env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return float(out.read().strip().splitlines()[-1])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--kit", default=os.path.join(ROOT, "build", "kit"))
    ap.add_argument("--gen", default=os.path.join(ROOT, "..", "shared", "bench", "gen_ec.py"))
    ap.add_argument("--sizes", default="10000,100000,400000,800000")
    ap.add_argument("--cc", default="gcc", help="the C preprocessor to compare with (CC -E -x c)")
    ap.add_argument("--repeat", type=int, default=3)
    ap.add_argument("--stmt-ratio", default=None, help="passed on to the generator")
    a = ap.parse_args()
    kit = os.path.abspath(a.kit)
    dunlin = os.path.join(kit, "bin", "dunlin")
    if not os.path.exists(dunlin):
        sys.exit("no dunlin at %s (use --kit)" % dunlin)
    if not os.path.exists(a.gen):
        sys.exit("no generator at %s (use --gen)" % a.gen)
    env = dict(os.environ, QUARNDIR=kit)
    print("%10s %10s %10s %12s %12s %10s %10s %8s  %s" % (
        "lines", "bytes", "seconds", "lines/s", "stmts/s", "peak MB", "cc -E s", "ratio",
        "status"))
    with tempfile.TemporaryDirectory(prefix="dunlin-bench-") as tmp:
        env["TMPDIR"] = tmp
        for size in [int(s) for s in a.sizes.split(",")]:
            name = "bench%d.ec" % size
            path = os.path.join(tmp, name)
            cmd = [sys.executable, a.gen, "--lines", str(size), "-o", path]
            if a.stmt_ratio is not None:
                cmd += ["--stmt-ratio", a.stmt_ratio]
            subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            with open(path, "rb") as f:
                data = f.read()
            lines = data.count(b"\n")
            # Embedded statements the parser sees (each introduced by EXEC SQL).
            statements = data.count(b"EXEC SQL")
            best = None
            cc_best = None
            status = 0
            err = b""
            for _ in range(a.repeat):
                status, elapsed, err = run_once(dunlin, env, tmp, name)
                best = elapsed if best is None else min(best, elapsed)
                cc_status, cc_elapsed = run_cc_once(a.cc, tmp, name)
                if cc_status == 0:
                    cc_best = cc_elapsed if cc_best is None else min(cc_best, cc_elapsed)
            peak = peak_rss_kb(dunlin, env, tmp, name) / 1024.0
            note = "ok" if status == 0 else "status %d: %s" % (
                status, err.decode(errors="replace").splitlines()[0] if err else "")
            ratio = best / cc_best if cc_best else float("nan")
            print("%10d %10d %10.3f %12.0f %12.0f %10.1f %10.3f %8.2f  %s" % (
                lines, len(data), best, lines / best if best else 0,
                statements / best if best else 0, peak,
                cc_best if cc_best else float("nan"), ratio, note), flush=True)
            os.remove(path)


if __name__ == "__main__":
    main()
