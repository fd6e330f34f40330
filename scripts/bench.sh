#!/usr/bin/env bash
# Sets up, builds the benchmarks in release mode and runs them. Arguments go to each benchmark.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
export SB_BUILD_DIR="${SB_BUILD_DIR:-$root/build-bench}"
"$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Release -DSB_BUILD_TESTS=OFF -DSB_BUILD_BENCH=ON
for b in "$SB_BUILD_DIR"/bench/bench_*; do
  [ -x "$b" ] && "$b" "$@"
done
