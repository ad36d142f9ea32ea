#!/usr/bin/env bash
# The animation at the top of the README: scenarios/demo-animation.txt
# played in the simulated game and recorded by menu-sim as an animated GIF
# into docs/screenshots/demo.gif (the same sources give the same file).
# scripts/demo.sh runs it after the builds; on its own:
#
#   bash scripts/demo.d/recording.sh [BUILD_DIR]   (BUILD_DIR: build/linux)
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${1:-build/linux}
sim=$build/tools/menu-sim
if [ ! -x "$sim" ]; then
  echo "recording: $sim is missing; build first (cmake --preset linux && cmake --build --preset linux)" >&2
  exit 1
fi

out=docs/screenshots/demo.gif
mkdir -p "$(dirname "$out")"
echo
echo "== recording: scenarios/demo-animation.txt -> $out"
"$sim" scenarios/demo-animation.txt --record "$out" --record-fps 25 >/dev/null
echo "  $out ($(stat -c %s "$out") bytes)"
