#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need.
# Safe to run again: packages already present are left as they are.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libglm-dev libsqlite3-dev
  # Sound on the desktop (the browser version uses the web toolchain's own OpenAL).
  libopenal-dev
  # The sound tests' loudness measure (BS.1770), and sox to listen to and chart a capture.
  libebur128-dev sox
  # Drawing: the window and GL ES 3 context, offscreen rendering without a display (Mesa's
  # software renderer), the header-only font and image libraries, the UI font, a virtual display
  # for the screenshot tests.
  libglfw3-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libstb-dev fonts-dejavu-core
  xvfb xauth
  # The browser version: the web toolchain, the font subsetter, and the browser its tests drive.
  emscripten fonttools chromium
  # The brotli copies of the web build's files, beside the gzip ones.
  brotli
  # The fuzz targets (tests/fuzz): clang and its libFuzzer.
  clang
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The browser tests' driver, at the version the lock file names (it drives the chromium above and
# downloads no browser of its own).
root="$(cd "$(dirname "$0")/.." && pwd)"
web_tests="$root/tests/web"
if [ ! -f "$web_tests/node_modules/.package-lock.json" ] ||
  [ "$web_tests/package-lock.json" -nt "$web_tests/node_modules/.package-lock.json" ]; then
  npm ci --prefix "$web_tests" --no-audit --no-fund --loglevel=error
fi
