#!/usr/bin/env bash
# Builds everything and runs every test: the Linux suite (with the Windows
# build's tests under Wine, and the fuzz targets built by the fuzzing
# service's build script and run once over their corpus), the same suite
# under AddressSanitizer and UndefinedBehaviorSanitizer, and the two-thread
# key test under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
# build.sh's first step is setup: nothing before it may need what setup installs.
./scripts/build.sh test

jobs=$(nproc)
# Configuring is mostly one core's waiting on the compiler's checks, and the
# ThreadSanitizer build is one test program: both are done beside the Linux
# suite, which leaves room for them, instead of after it with a core idle.
# Their output goes to a log, shown if they fail.
mkdir -p build
beside_log=build/beside-linux-suite.log
(
  cmake --preset asan >/dev/null
  cmake --preset tsan >/dev/null
  cmake --build --preset tsan -j 1
) >"$beside_log" 2>&1 &
beside=$!
trap 'kill "$beside" 2>/dev/null || true' EXIT

ctest --preset linux -j "$jobs"

if ! wait "$beside"; then
  cat "$beside_log" >&2
  echo "test.sh: configuring the sanitizer presets or building the ThreadSanitizer test failed" >&2
  exit 1
fi
trap - EXIT

cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

# The two-thread key test under ThreadSanitizer (the preset builds only it).
ctest --preset tsan
