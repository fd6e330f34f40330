#!/usr/bin/env bash
# Builds the browser version into build-web/web (or $SB_WEB_BUILD_DIR/web): index.html,
# switchback.js, switchback.wasm and switchback.data, then prints what a player downloads.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${SB_WEB_BUILD_DIR:-$root/build-web}"
# The "web" preset (CMakePresets.json) names the toolchain and the size-first release build.
(cd "$root" && cmake --preset web -B "$build" "$@" >/dev/null)
cmake --build "$build" --parallel "$(nproc)"
total=0
total_gzip=0
for file in index.html switchback.js switchback.wasm switchback.data; do
  raw=$(stat -c %s "$build/web/$file")
  gz=$(gzip -9c "$build/web/$file" | wc -c)
  total=$((total + raw))
  total_gzip=$((total_gzip + gz))
  printf '%-16s %9d bytes, %8d gzipped\n' "$file" "$raw" "$gz"
done
printf '%-16s %9d bytes, %8d gzipped\n' "download" "$total" "$total_gzip"
