#!/usr/bin/env bash
# Runs every test: the sanitizer build with all unit, golden and end-to-end
# tests, the thread programs under ThreadSanitizer, the fuzz targets for a
# short fixed time, and the format check.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
# CI installs the Windows cross tools (about 93 s on a fresh machine), so
# that it runs the Windows part below; elsewhere that part runs when they
# are installed and says plainly that it skipped otherwise.
if [ -n "${CI:-}" ]; then
  ./scripts/windows.sh --tools
fi
JOBS=$(nproc)

echo "== build (AddressSanitizer, UndefinedBehaviorSanitizer)"
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKIT_SANITIZE=ON -DKIT_WERROR=ON >/dev/null
cmake --build build-test -j "$JOBS"

echo "== tests"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir build-test -j "$JOBS" --output-on-failure

echo "== threads (ThreadSanitizer)"
# The runtime and the preprocessor built with ThreadSanitizer (clang), and
# the programs that run several threads built and run on them a few times.
CC=clang CXX=clang++ cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKIT_TESTS=OFF \
  -DCMAKE_C_FLAGS="-fsanitize=thread -g" -DCMAKE_CXX_FLAGS="-fsanitize=thread -g" \
  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread >/dev/null
cmake --build build-tsan -j "$JOBS" --target sqlrun dunlin catalogs
python3 tests/runtime/threads_tsan.py build-tsan/kit 3

echo "== fuzz"
FUZZ_SECONDS=${FUZZ_SECONDS:-20}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DKIT_TESTS=OFF -DKIT_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$JOBS" --target fuzz_all
# The targets run side by side, a few at a time: each runs for a fixed
# time, so the step takes about FUZZ_SECONDS per round whatever the cores.
# A fixed seed makes a run repeatable: a fault found here is found again by
# the same command; the long random campaigns are scripts/fuzz.sh's job.
FUZZ_SEED=${FUZZ_SEED:-1}
FUZZ_JOBS=${FUZZ_JOBS:-4}
fuzz_one() {
  local f=$1 name corpus dict=()
  name=$(basename "$f"); name=${name#fuzz_}
  corpus=$(mktemp -d)
  [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$corpus/"
  [ -f "fuzz/$name.dict" ] && dict=(-dict="fuzz/$name.dict")
  if QUARNDIR=$PWD/build-fuzz/kit "$f" "${dict[@]}" -max_total_time="$FUZZ_SECONDS" -seed="$FUZZ_SEED" \
    -rss_limit_mb=4096 -print_final_stats=0 "$corpus" 2>"$corpus.log"; then
    echo "-- $name: ${FUZZ_SECONDS}s, no fault"
    rm -rf "$corpus" "$corpus.log"
  else
    echo "-- $name: FAULT"
    tail -50 "$corpus.log"
    return 1
  fi
}
fuzz_failed=0
running=0
for f in build-fuzz/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  fuzz_one "$f" &
  running=$((running + 1))
  if [ "$running" -ge "$FUZZ_JOBS" ]; then
    wait -n || fuzz_failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || fuzz_failed=1
  running=$((running - 1))
done
[ "$fuzz_failed" -eq 0 ] || exit 1

echo "== windows"
# The 32-bit Windows kit under wine, when the cross tools are installed
# (scripts/windows.sh --tools installs them; CI does so above); otherwise it
# says it skipped.
JOBS=$JOBS ./scripts/windows.sh

echo "== format"
# The kit's own C++ sources; the C fixtures of the tests, the runtime's public
# C headers and the benchmark's C programs keep the layout of C code.
files=$(git ls-files '*.cc' '*.h' | grep -v -E '^(tests/.*\.h|runtime/incl/.*|bench/runtime/.*)$' || true)
[ -z "$files" ] || clang-format --dry-run -Werror $files

echo "all tests passed"
