#!/usr/bin/env bash
# Builds what the demo runs and nothing more: the plug-in for Windows
# (dist/VexlorV1.asi) and for Linux, and menu-sim (the build presets
# windows-demo and linux-demo in CMakePresets.json; ./scripts/test.sh builds
# everything). Then runs the steps in scripts/demo.d (gallery, player zip,
# recording) and the demo scenario in the simulated game, and shows what the
# plug-in asked of the game.
set -euo pipefail
cd "$(dirname "$0")/.."
# Setup first: everything after it may need what it installs (the check of
# the demo's scripts reads the build presets with cmake).
./scripts/setup.sh demo
source scripts/demo.d/tools.bash
demo_check_paths
./scripts/build.sh demo

asi=$(demo_tool windows VexlorV1)
mkdir -p dist
cp "$asi" dist/VexlorV1.asi
for extra in scripts/demo.d/*.sh; do
  [ -e "$extra" ] && bash "$extra"
done

sim=$(demo_tool linux menu-sim)
plugin=$(demo_tool linux VexlorV1)
echo
echo "== demo scenario: scenarios/demo.txt (trace in dist/demo-trace.jsonl)"
"$sim" scenarios/demo.txt --trace dist/demo-trace.jsonl --summary
echo
echo "Built dist/VexlorV1.asi ($(stat -c %s dist/VexlorV1.asi) bytes) and $plugin."
for zip in dist/VexlorV1-*.zip; do
  [ -f "$zip" ] && echo "For players: $zip (the .asi and INSTALL.txt)."
done
[ -d dist/screenshots ] && echo "Pictures of the menu: dist/screenshots/."
[ -f docs/screenshots/demo.gif ] && echo "The menu in motion: docs/screenshots/demo.gif (the README shows it)."
exit 0
