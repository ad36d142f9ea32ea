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

# The two-thread key test under ThreadSanitizer (the preset builds only it).
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan

# The fuzz targets built with libFuzzer (the preset builds only them), each
# run once over its committed corpus; the runs above replay it as well.
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
for target in plugin_fuzz units_fuzz; do
  "build/fuzz/tests/fuzz/$target" -runs=0 "tests/fuzz/corpus/$target"
done
