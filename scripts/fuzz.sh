#!/usr/bin/env bash
# Runs every fuzz target for MINUTES minutes each: the long, optional fuzz job
# (CI runs each target for 20 seconds inside scripts/test.sh).
#
#   scripts/fuzz.sh MINUTES [TARGET...]
#
# TARGET names a target without its "fuzz_" (passes, scanner, ...); without
# one, every target runs.
# FUZZ_JOBS targets run at a time (default 4). Each target keeps its corpus in
# build-fuzz/corpus/NAME, seeded from fuzz/corpus/NAME, so a later run goes on
# from where this one stopped; a crash leaves its input in
# build-fuzz/artifacts/NAME/ and the run's log in build-fuzz/logs/NAME.log.
# The exit status is 1 when any target found a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$#" -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]] || [ "$1" -lt 1 ]; then
  echo "usage: scripts/fuzz.sh MINUTES [TARGET...]" >&2
  exit 2
fi
SECONDS_EACH=$(($1 * 60))
shift
only=("$@")
JOBS=${FUZZ_JOBS:-4}
./scripts/deps.sh

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DKIT_TESTS=OFF -DKIT_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$JOBS" --target fuzz_all

# The sanitizer settings of the test command's fuzz step, unless set.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Absolute paths throughout: some targets change their working directory.
OUT=$PWD/build-fuzz
mkdir -p "$OUT/corpus" "$OUT/artifacts" "$OUT/logs"
KIT=$OUT/kit

# One target: NAME. Prints one line with its outcome; status 1 on a fault.
run_one() {
  local name=$1 f=$OUT/fuzz/fuzz_$1
  local corpus=$OUT/corpus/$name artifacts=$OUT/artifacts/$name/ log=$OUT/logs/$1.log
  mkdir -p "$corpus" "$artifacts"
  [ -d "fuzz/corpus/$name" ] && cp -rn "fuzz/corpus/$name/." "$corpus/"
  local dict=()
  [ -f "fuzz/$name.dict" ] && dict=(-dict="$PWD/fuzz/$name.dict")
  if QUARNDIR=$KIT "$f" "${dict[@]}" -max_total_time="$SECONDS_EACH" -rss_limit_mb=4096 \
    -artifact_prefix="$artifacts" -print_final_stats=1 "$corpus" >"$log" 2>&1; then
    echo "-- $name: no fault in ${SECONDS_EACH}s ($(ls "$corpus" | wc -l) inputs in the corpus)"
  else
    echo "-- $name: FAULT, see $log and $artifacts"
    tail -30 "$log"
    return 1
  fi
}

names=()
for f in "$OUT"/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  name=${name#fuzz_}
  # Named targets only, when some are named.
  if [ "${#only[@]}" -gt 0 ] && ! printf '%s\n' "${only[@]}" | grep -qx "$name"; then continue; fi
  names+=("$name")
done
echo "== fuzz: ${#names[@]} targets, ${SECONDS_EACH}s each, $JOBS at a time"
status=0
for name in "${names[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do
    wait -n || status=1
  done
  run_one "$name" &
done
while [ "$(jobs -rp | wc -l)" -gt 0 ]; do
  wait -n || status=1
done
if [ "$status" -eq 0 ]; then echo "no fault found"; else echo "faults found"; fi
exit "$status"
