#!/usr/bin/env bash
# build.sh [demo|test|all]: installs what that command needs and is missing
# (scripts/setup.sh), then builds the windows preset (the .asi and the
# Windows stand-in host) and the linux preset (the plug-in for the simulated
# game, the simulator, tools, tests, benchmarks). The Linux tests of the
# Windows build read build/windows, so it is built first.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh "${1:-all}"

jobs=$(nproc)
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
cmake --preset linux >/dev/null
cmake --build --preset linux -j "$jobs"
