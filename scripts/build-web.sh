#!/usr/bin/env bash
# Builds the browser version into build-web/web (or $SB_WEB_BUILD_DIR/web): index.html,
# switchback.js, switchback.wasm, switchback.data, the service worker, the manifest and the icons,
# with gzip and brotli copies beside them; then prints what a player downloads.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${SB_WEB_BUILD_DIR:-$root/build-web}"
# The "web" preset (CMakePresets.json) names the toolchain and the size-first release build.
(cd "$root" && cmake --preset web -B "$build" "$@" >/dev/null)
cmake --build "$build" --parallel "$(nproc)"
# What a player downloads: the file itself, or the build's gzip or brotli copy of it (the icons are
# sent as they are).
web="$build/web"
size() { if [ -f "$1" ]; then stat -c %s "$1"; else echo 0; fi; }
total=0 total_gz=0 total_br=0
printf '%-22s %9s %9s %9s\n' file bytes gzip brotli
for file in index.html page.js switchback.js switchback.wasm switchback.data sw.js manifest.webmanifest icon-192.png icon-512.png; do
  raw=$(size "$web/$file")
  gz=$(size "$web/$file.gz")
  br=$(size "$web/$file.br")
  [ "$gz" -gt 0 ] || gz=$raw
  [ "$br" -gt 0 ] || br=$gz
  total=$((total + raw)) total_gz=$((total_gz + gz)) total_br=$((total_br + br))
  printf '%-22s %9d %9d %9d\n' "$file" "$raw" "$gz" "$br"
done
printf '%-22s %9d %9d %9d\n' "download" "$total" "$total_gz" "$total_br"
