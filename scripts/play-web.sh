#!/usr/bin/env bash
# Sets up, builds the browser version and serves it on this machine: open the address it prints
# (http://127.0.0.1:8080/ unless a port is given) in a browser; a phone's browser on the same
# network needs the port forwarded, the server listens on this machine only.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build-web.sh"
exec node "$root/web/serve.mjs" "${SB_WEB_BUILD_DIR:-$root/build-web}/web" "${1:-8080}"
