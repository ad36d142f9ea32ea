#!/usr/bin/env bash
# Builds everything and runs every test: the Linux suite (with the Windows
# build's tests under Wine, and the fuzz targets built by the fuzzing
# service's build script and run once over their corpus), the same suite
# under AddressSanitizer and UndefinedBehaviorSanitizer, and the two-thread
# key test under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh test

jobs=$(nproc)
ctest --preset linux -j "$jobs"

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

# The two-thread key test under ThreadSanitizer (the preset builds only it).
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan
