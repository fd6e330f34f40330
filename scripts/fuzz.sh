#!/usr/bin/env bash
# Builds the fuzz targets (clang's libFuzzer, with ASan and UBSan, in build-fuzz/ or
# $SB_FUZZ_BUILD_DIR) and runs one of them, or all at once, for SECONDS (default 600):
#   scripts/fuzz.sh data_loader 3600     scripts/fuzz.sh all 60
# Targets: data_loader, input_script, value_tables, stored_items, track_file. Each starts from its corpus in
# tests/fuzz/corpus/TARGET and the shipped data; what it learns is kept in build-fuzz/corpus/TARGET.
# A crash is saved as build-fuzz/crashes/TARGET/crash-*: copy that file into tests/fuzz/corpus/TARGET/
# and it becomes a regression test (ctest's Fuzz.TARGET replays the corpus in every build).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
targets=(data_loader input_script value_tables stored_items track_file)
what="${1:-}"
seconds="${2:-600}"
if [ -z "$what" ] || { [ "$what" != all ] && [[ ! " ${targets[*]} " =~ " $what " ]]; }; then
  echo "usage: scripts/fuzz.sh TARGET|all [SECONDS]   (targets: ${targets[*]})" >&2
  exit 2
fi
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "fuzz.sh: SECONDS must be a whole number above 0, not '$seconds'" >&2
  exit 2
fi
build="${SB_FUZZ_BUILD_DIR:-$root/build-fuzz}"
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DSB_FUZZ=ON -DSB_WEB_DIR= >/dev/null
fi
[ "$what" = all ] && run=("${targets[@]}") || run=("$what")
cmake --build "$build" --parallel "${SB_JOBS:-$(nproc)}" --target "${run[@]/#/fuzz_}"

seeds() { # folders of shipped files each target starts from
  case "$1" in
    data_loader) echo "$root/data/templates $root/data/assets $root/data/scenes" ;;
    track_file) echo "$root/data/tracks" ;;
  esac
}

# The longest input each target is given: enough to reach its limits (a value nested past the
# loaders' 256 levels and 10^5 deep, as the corpus keeps; the largest shipped file), not the 4 KB
# libFuzzer would guess.
max_len() {
  case "$1" in
    data_loader|track_file) echo 262144 ;;
    input_script|stored_items) echo 65536 ;;
    *) echo 16384 ;;
  esac
}

timeout_seconds=10

fuzz() {
  local target="$1" log="$build/logs/$1.log"
  mkdir -p "$build/corpus/$target" "$build/crashes/$target" "$build/logs"
  # shellcheck disable=SC2046
  "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout="$timeout_seconds" -rss_limit_mb=2048 \
    -max_len="$(max_len "$target")" -print_final_stats=1 -artifact_prefix="$build/crashes/$target/" \
    "$build/corpus/$target" "$root/tests/fuzz/corpus/$target" $(seeds "$target") >"$log" 2>&1
}

# A timeout while several sanitised fuzzers share a busy machine may be the machine, not the input:
# the input runs again alone, and only if it is slow then too is it a failure. Prints what it found.
slow_alone() {
  local target="$1" input start end took
  input=$(ls -t "$build/crashes/$target"/timeout-* 2>/dev/null | head -1)
  [ -n "$input" ] || return 1 # not a timeout: a real failure
  start=$(date +%s.%N)
  if "$build/tests/fuzz/fuzz_$target" -timeout="$timeout_seconds" -rss_limit_mb=2048 -runs=1 "$input" \
    >"$build/logs/$target.alone.log" 2>&1; then
    end=$(date +%s.%N)
    took=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }')
    echo "fuzz $target: an input timed out under load but took ${took} s alone; not a failure ($input)"
    mkdir -p "$build/slow/$target"
    mv "$input" "$build/slow/$target/"
    return 0
  fi
  end=$(date +%s.%N)
  took=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }')
  echo "fuzz $target: a truly slow input: ${took} s alone (the limit is ${timeout_seconds} s): $input" >&2
  return 1
}

summary() { # the last status line libFuzzer printed: executions, coverage, corpus
  local log="$build/logs/$1.log"
  local runs cov
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
  cov=$(grep -E '^#[0-9]+' "$log" | tail -1 | grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+/[^ ]+' || true)
  echo "fuzz $1: ${runs:-?} executions in ${seconds} s, ${cov:-no coverage line}"
}

status=0
pids=()
for target in "${run[@]}"; do
  fuzz "$target" &
  pids+=($!)
done
failed=()
for i in "${!run[@]}"; do
  wait "${pids[$i]}" || failed+=("${run[$i]}")
  summary "${run[$i]}"
done
# Only once every fuzzer has stopped, so each timed-out input runs alone.
for target in "${failed[@]}"; do
  grep -q 'ERROR: libFuzzer: timeout' "$build/logs/$target.log" && slow_alone "$target" && continue
  status=1
  echo "fuzz $target: FAILED, see $build/logs/$target.log; the input is in $build/crashes/$target/" >&2
  grep -E 'ERROR|SUMMARY|==[0-9]+==' "$build/logs/$target.log" | head -5 >&2 || true
done
exit $status
