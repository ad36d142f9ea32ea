#!/usr/bin/env bash
# Builds the plug-in for Windows (dist/VexlorV1.asi) and for Linux, then runs
# the demo scenario in the simulated game and shows what the plug-in asked
# of the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh demo

mkdir -p dist
cp build/windows/src/VexlorV1.asi dist/VexlorV1.asi
for extra in scripts/demo.d/*.sh; do
  [ -e "$extra" ] && bash "$extra"
done

echo
echo "== demo scenario: scenarios/demo.txt (trace in dist/demo-trace.jsonl)"
./build/linux/tools/menu-sim scenarios/demo.txt --trace dist/demo-trace.jsonl --summary
echo
echo "Built dist/VexlorV1.asi ($(stat -c %s dist/VexlorV1.asi) bytes) and build/linux/src/VexlorV1.so."
for zip in dist/VexlorV1-*.zip; do
  [ -f "$zip" ] && echo "For players: $zip (the .asi and INSTALL.txt)."
done
[ -d dist/screenshots ] && echo "Pictures of the menu: dist/screenshots/."
[ -f docs/screenshots/demo.gif ] && echo "The menu in motion: docs/screenshots/demo.gif (the README shows it)."
exit 0
