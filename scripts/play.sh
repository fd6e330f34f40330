#!/usr/bin/env bash
# Sets up, builds and starts the game. Arguments go to the game (try --help).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" -DSB_BUILD_TESTS=OFF
exec "${SB_BUILD_DIR:-$root/build}/apps/switchback/switchback" --data "$root/data" "$@"
