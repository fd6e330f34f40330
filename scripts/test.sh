#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite. SB_SANITIZE=ON builds with ASan and UBSan.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
if [ "${SB_SANITIZE:-OFF}" = "ON" ]; then
  export SB_BUILD_DIR="${SB_BUILD_DIR:-$root/build-sanitize}"
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi
build="${SB_BUILD_DIR:-$root/build}"
"$root/scripts/build.sh" -DSB_BUILD_TESTS=ON -DSB_SANITIZE="${SB_SANITIZE:-OFF}"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
