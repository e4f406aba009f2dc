#!/usr/bin/env bash
# Builds the fuzz configuration with clang and runs every fuzz target for the given number of
# seconds (default 60). A crash, leak or sanitizer report fails the run.
set -euo pipefail
seconds=${1:-60}
cd "$(dirname "$0")/.."

cmake --preset fuzz
cmake --build --preset fuzz --parallel "$(nproc)"

targets=$(cat build/fuzz/fuzz-targets.txt)
if [ -z "$targets" ]; then
  echo "fuzz: no targets"
  exit 0
fi
failed=0
for t in $targets; do
  corpus=$(mktemp -d)
  # New inputs go to the scratch corpus; the tree's seeds, where a target has some, are read.
  seeds=()
  [ -d "tests/fuzz/seeds/$t" ] && seeds=("tests/fuzz/seeds/$t")
  echo "fuzz: $t for ${seconds}s"
  if ! "build/fuzz/bin/$t" -max_total_time="$seconds" -print_final_stats=0 \
      -artifact_prefix="build/fuzz/$t-" "$corpus" "${seeds[@]}" \
      > "build/fuzz/$t.log" 2>&1; then
    echo "fuzz: $t FAILED"
    tail -n 60 "build/fuzz/$t.log"
    failed=1
  fi
  rm -rf "$corpus"
done
exit $failed
