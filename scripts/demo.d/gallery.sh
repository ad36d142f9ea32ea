#!/usr/bin/env bash
# The gallery: a picture of the last frame of each scenario in
# scenarios/gallery, rendered by menu-sim into dist/screenshots/.
# scripts/demo.sh runs it after the builds; on its own:
#
#   bash scripts/demo.d/gallery.sh [--docs] [BUILD_DIR]   (BUILD_DIR: build/linux)
#
# It brings menu-sim up to date in BUILD_DIR first.
#
# --docs also copies the pictures the README shows into docs/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/../.."

docs=0
build=
for arg in "$@"; do
  case "$arg" in
    --docs) docs=1 ;;
    *) build=$arg ;;
  esac
done
source scripts/demo.d/tools.bash
sim=$(demo_tool linux menu-sim "$build")

# The pictures the README shows.
readme_pictures=(01-main 05-set-colour 07-game-options-end 10-escort-error 17-game-options-4x3 20-game-options-32x9)

out=dist/screenshots
mkdir -p "$out"
echo
echo "== gallery: scenarios/gallery/*.txt -> $out/"
start=$(date +%s%N)
count=0
for scenario in scenarios/gallery/*.txt; do
  name=$(basename "$scenario" .txt)
  "$sim" "$scenario" --screenshot-last "$out/$name.png" >/dev/null
  echo "  $out/$name.png"
  count=$((count + 1))
done
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
echo "  $count pictures in $elapsed_ms ms (each run loads the plug-in, plays its scenario and renders one frame)"

if [ "$docs" -eq 1 ]; then
  mkdir -p docs/screenshots
  for name in "${readme_pictures[@]}"; do
    cp "$out/$name.png" "docs/screenshots/$name.png"
    echo "  docs/screenshots/$name.png"
  done
fi
