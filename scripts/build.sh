#!/usr/bin/env bash
# build.sh [demo|test|all]: installs what that command needs and is missing
# (scripts/setup.sh), then builds the windows preset (the .asi and the
# Windows stand-in host) and the linux preset (the plug-in for the simulated
# game, the simulator, tools, tests, benchmarks). The Linux tests of the
# Windows build read build/windows, so it is built first. With demo it builds
# only what scripts/demo.sh runs: the targets of the build presets
# windows-demo and linux-demo (CMakePresets.json), in the same build folders.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh "${1:-all}"

if [ "${1:-all}" = demo ]; then
  windows=windows-demo linux=linux-demo
else
  windows=windows linux=linux
fi
jobs=$(nproc)
cmake --preset windows >/dev/null
cmake --build --preset "$windows" -j "$jobs"
cmake --preset linux >/dev/null
cmake --build --preset "$linux" -j "$jobs"
