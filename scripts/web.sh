#!/usr/bin/env bash
# web.sh [--build-only] [--port N]: installs what the page needs and is
# missing (scripts/setup.sh web: emscripten, chromium, python3), builds the
# web preset (the plug-in and the simulated game as one WebAssembly module,
# and the page: build/web/page) and serves that folder on 127.0.0.1,
# printing the address to open. Ctrl+C stops the server. The folder is
# plain files: any static file server serves it as well (docs/web.md).
# --port N serves on port N instead of one the system picks.
set -euo pipefail
cd "$(dirname "$0")/.."
port=0 serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) serve=0 ;;
    --port) port=${2:?--port takes a number}; shift ;;
    *) echo "usage: scripts/web.sh [--build-only] [--port N]" >&2; exit 2 ;;
  esac
  shift
done
./scripts/setup.sh web
# Debian's emscripten runs its tools on node with Debian's node modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
page=build/web/page
[ "$serve" = 1 ] || { echo "web: the page is in $page"; exit 0; }
# python3's server prints its address itself ("Serving HTTP on 127.0.0.1 port N (http://127.0.0.1:N/) ...").
echo "web: serving $page; open the address below (Ctrl+C stops it)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$page"
