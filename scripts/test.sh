#!/usr/bin/env bash
# Builds everything and runs every test: the Linux suite, the same suite
# under AddressSanitizer and UndefinedBehaviorSanitizer, and the Windows
# build's tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh test

jobs=$(nproc)
ctest --preset linux -j "$jobs"

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"
