#!/usr/bin/env bash
# Builds the fuzz configuration with clang and runs every fuzz target on its seeds, as many at
# once as there are cores, for the given number of seconds each (default 60). When there are
# more targets than cores, they run in waves that share those seconds, so that the phase still
# takes about that long (with more than three waves, longer: no target runs for less than a
# third of it). A crash, a leak, a sanitizer report or an input slower than the time-out fails
# the run, and the end of each failing target's log is printed.
set -euo pipefail
seconds=${1:-60}
cd "$(dirname "$0")/.."

cmake --preset fuzz
cmake --build --preset fuzz --parallel "$(nproc)"

mapfile -t targets < <(grep -v '^$' build/fuzz/fuzz-targets.txt || true)
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no targets"
  exit 0
fi

jobs=$(nproc)
waves=$(( (${#targets[@]} + jobs - 1) / jobs ))
[ "$waves" -le 3 ] || waves=3
each=$(( seconds / waves ))
# Per input: far above what any target needs (the player's take well under a second).
timeout=10

seeds=build/fuzz/seeds
build/fuzz/bin/fuzz_seeds "$seeds"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/fuzz/lsan_suppressions.txt}
export SDL_AUDIODRIVER=dummy

echo "fuzz: ${#targets[@]} targets, $jobs at once, ${each}s each, ${timeout}s per input"
run() {
  local t=$1
  mkdir -p "$work/$t"
  local corpus=("$work/$t")
  [ -d "$seeds/$t" ] && corpus+=("$seeds/$t")
  [ -d "tests/fuzz/seeds/$t" ] && corpus+=("tests/fuzz/seeds/$t")
  if "build/fuzz/bin/$t" -max_total_time="$each" -timeout="$timeout" -print_final_stats=1 \
      -artifact_prefix="build/fuzz/$t-" "${corpus[@]}" > "build/fuzz/$t.log" 2>&1; then
    touch "$work/$t.passed"
  fi
}

running=0
for t in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  run "$t" &
  running=$((running + 1))
done
wait

failed=0
for t in "${targets[@]}"; do
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "build/fuzz/$t.log" | tail -n 1)
  if [ -e "$work/$t.passed" ]; then
    echo "fuzz: $t passed (${runs:-?} inputs)"
  else
    echo "fuzz: $t FAILED"
    tail -n 60 "build/fuzz/$t.log"
    failed=1
  fi
done
exit $failed
