#!/usr/bin/env python3
"""Start-up and throughput benchmark of the kit's two programs, side by side
with cat:

  1. mbquote over a generated C file of about 100 MB against `cat` of the
     same file into another file (both read and write every byte).
     Aim: mbquote no slower than a tenth of cat.
  2. dunlin from start to exit on an empty ".ec" file against `cat` of that
     file, over many repetitions. Aim: within 3 times of cat.

Usage: bench/startup.py [KIT_DIR] [--mb N] [--runs N]
Without KIT_DIR an optimized kit is built in build-bench/ (no sanitizers).
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

SRC = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def build_kit():
    build = os.path.join(SRC, "build-bench")
    subprocess.run(["cmake", "-S", SRC, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                    "-DKIT_TESTS=OFF"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "--target", "dunlin", "mbquote", "catalogs"],
                   check=True, stdout=subprocess.DEVNULL)
    return os.path.join(build, "kit")


def generate(path, megabytes):
    """C code with strings and comments, a tenth of the strings holding
    bytes with the high bit set."""
    block = []
    for i in range(1000):
        block.append('static const char *s%d = "value %d with %%d and \\"quotes\\"";\n' % (i, i))
        block.append("/* comment %d: nothing to see here */ int v%d = %d;\n" % (i, i, i * 7))
        if i % 10 == 0:
            block.append('const char *t%d = "caf\xe9 na\xefve";\n' % i)
    chunk = "".join(block).encode("latin-1")
    with open(path, "wb") as f:
        written = 0
        while written < megabytes << 20:
            f.write(chunk)
            written += len(chunk)
    return written


def timed(cmd, env, cwd, stdout=subprocess.DEVNULL):
    t = time.perf_counter()
    subprocess.run(cmd, env=env, cwd=cwd, check=True, stdout=stdout, stderr=subprocess.DEVNULL)
    return time.perf_counter() - t


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("kit", nargs="?")
    ap.add_argument("--mb", type=int, default=100)
    ap.add_argument("--runs", type=int, default=300)
    args = ap.parse_args()
    kit = os.path.abspath(args.kit) if args.kit else build_kit()
    env = dict(os.environ, QUARNDIR=kit)
    env.pop("CLIENT_LOCALE", None)
    mbquote = os.path.join(kit, "bin", "mbquote")
    dunlin = os.path.join(kit, "bin", "dunlin")
    work = tempfile.mkdtemp()
    env["TMP"] = work
    try:
        original = os.path.join(work, "big.orig")
        size = generate(original, args.mb)
        mb = size / (1 << 20)
        best_cat = best_mbq = float("inf")
        for _ in range(3):
            with open(os.path.join(work, "copy.out"), "wb") as out:
                best_cat = min(best_cat, timed(["cat", original], env, work, stdout=out))
            shutil.copyfile(original, os.path.join(work, "big.c"))
            best_mbq = min(best_mbq, timed([mbquote, "big.c"], env, work))
        print("mbquote over %.0f MB:  cat %.3f s (%.0f MB/s)   mbquote %.3f s (%.0f MB/s)   "
              "mbquote/cat throughput %.2f (aim >= 0.10)"
              % (mb, best_cat, mb / best_cat, best_mbq, mb / best_mbq, best_cat / best_mbq))

        open(os.path.join(work, "empty.ec"), "w").close()
        for cmd in ([dunlin, "empty.ec"], ["cat", "empty.ec"]):  # warm the caches
            timed(cmd, env, work)
        t_cat = sum(timed(["cat", "empty.ec"], env, work) for _ in range(args.runs)) / args.runs
        # Work files cost file-system operations that cat never makes; show
        # them on the temporary directory and, where there is one, in memory.
        places = [("TMP on " + work, work)]
        if os.path.isdir("/dev/shm") and os.access("/dev/shm", os.W_OK):
            places.append(("TMP on /dev/shm", "/dev/shm"))
        for label, tmp in places:
            env["TMP"] = tmp
            t_dun = sum(timed([dunlin, "empty.ec"], env, work)
                        for _ in range(args.runs)) / args.runs
            print("empty .ec start to exit, %d runs, %s:  cat %.2f ms   dunlin %.2f ms   "
                  "dunlin/cat %.2f (aim <= 3)"
                  % (args.runs, label, t_cat * 1e3, t_dun * 1e3, t_dun / t_cat))
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    sys.exit(main())
