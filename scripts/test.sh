#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite. SB_SANITIZE=ON builds with ASan and UBSan.
# SB_WEB=OFF skips the browser version and its tests. After the tests each fuzz target runs for
# SB_FUZZ_SECONDS (default 60, all at once); SB_FUZZ=OFF skips that.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
if [ "${SB_SANITIZE:-OFF}" = "ON" ]; then
  export SB_BUILD_DIR="${SB_BUILD_DIR:-$root/build-sanitize}"
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi
build="${SB_BUILD_DIR:-$root/build}"
# The browser version and its tests in a phone-sized headless browser; SB_WEB=OFF leaves them out.
web_dir=""
if [ "${SB_WEB:-ON}" = "ON" ]; then
  web_build="${SB_WEB_BUILD_DIR:-$root/build-web}"
  SB_WEB_BUILD_DIR="$web_build" "$root/scripts/build-web.sh"
  web_dir="$web_build/web"
fi
"$root/scripts/build.sh" -DSB_BUILD_TESTS=ON -DSB_SANITIZE="${SB_SANITIZE:-OFF}" -DSB_WEB_DIR="$web_dir"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
if [ "${SB_FUZZ:-ON}" = "ON" ]; then
  "$root/scripts/fuzz.sh" all "${SB_FUZZ_SECONDS:-60}"
fi
