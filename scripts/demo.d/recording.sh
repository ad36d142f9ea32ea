#!/usr/bin/env bash
# The animation at the top of the README: scenarios/demo-animation.txt
# played in the simulated game and recorded by menu-sim as an animated GIF
# into docs/screenshots/demo.gif (the same sources give the same file).
# scripts/demo.sh runs it after the builds; on its own:
#
#   bash scripts/demo.d/recording.sh [BUILD_DIR]   (BUILD_DIR: build/linux)
#
# It brings menu-sim up to date in BUILD_DIR first.
set -euo pipefail
cd "$(dirname "$0")/../.."

source scripts/demo.d/tools.bash
sim=$(demo_tool linux menu-sim "${1:-}")

out=docs/screenshots/demo.gif
mkdir -p "$(dirname "$out")"
echo
echo "== recording: scenarios/demo-animation.txt -> $out"
"$sim" scenarios/demo-animation.txt --record "$out" --record-fps 25 >/dev/null
echo "  $out ($(stat -c %s "$out") bytes)"
