#!/usr/bin/env bash
# Builds everything and runs every test: the Linux suite (with the Windows
# build's tests under Wine, and the fuzz targets built by the fuzzing
# service's build script and run once over their corpus), the same suite
# under AddressSanitizer and UndefinedBehaviorSanitizer, and the two-thread
# key test under ThreadSanitizer.
#
# Each sanitizer build is compiled while the suite before it runs, at the
# lowest CPU priority (SCHED_IDLE, or nice 19 where that is refused): it
# takes only what the running tests leave idle (a test waiting for a
# window, for Wine or for its other thread), so the tests run as fast as
# alone and the build is done sooner. Its output goes to build/PRESET.log,
# printed if it fails.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh test

jobs=$(nproc)
if chrt --idle 0 true 2>/dev/null; then
  lowest=(chrt --idle 0)
else
  lowest=(nice -n 19)
fi

# The builds still running when this script stops (a failed suite, Ctrl-C)
# are stopped with it, each with every process it started. They stay in
# this script's session: a session of their own would be a scheduling
# group of its own, which the kernel shares the cores with fairly,
# whatever the priority inside it.
declare -A building=()
tree() {  # PID and its descendants
  local child
  echo "$1"
  for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do tree "$child"; done
}
stop_builds() {
  local preset
  for preset in "${!building[@]}"; do kill -TERM $(tree "${building[$preset]}") 2>/dev/null || true; done
}
trap stop_builds EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# build_meanwhile PRESET: configures and builds PRESET in the background.
build_meanwhile() {
  "${lowest[@]}" bash -c 'cmake --preset "$1" >/dev/null && cmake --build --preset "$1" -j "$2"' \
    build "$1" "$jobs" >"build/$1.log" 2>&1 &
  building[$1]=$!
}

# built PRESET: waits for its build; stops with its output if it failed.
built() {
  local status=0
  wait "${building[$1]}" || status=$?
  unset "building[$1]"
  if [ "$status" != 0 ]; then
    cat "build/$1.log" >&2
    echo "test.sh: the $1 build failed (its output above, and in build/$1.log)" >&2
    exit "$status"
  fi
  echo "test.sh: the $1 build is done (build/$1.log)"
}

build_meanwhile asan
ctest --preset linux -j "$jobs"
built asan

# The two-thread key test under ThreadSanitizer (the preset builds only it).
build_meanwhile tsan
ctest --preset asan -j "$jobs"
built tsan
ctest --preset tsan
