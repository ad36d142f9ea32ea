#!/usr/bin/env bash
# flaky.sh [N] [PRESET...]: runs the test suite of each preset (linux, asan
# and tsan, or those named) N times (default 10) unpinned on all cores, and
# N times pinned to two cores (FLAKY_CORES, default 0,1) while a parallel
# build of the project keeps those two cores busy (FLAKY_WAYS="pinned" or
# "all-cores" runs only one way): a race shows on many cores, and on a busy
# pair, where one core hides it. "threads" in place of a preset runs the
# two-thread key test program of the linux build N times in one process
# each way (--gtest_repeat=N). Prints every test that failed, with its
# output, and a count per preset and way of running; exits 1 if any test
# failed. Builds what it runs first. The logs stay in build/flaky/.
# FLAKY_JOBS caps the tests run at once on all cores (default: the cores).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

runs=${1:-10}
shift || true
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(linux asan tsan)
cores=${FLAKY_CORES:-0,1}
read -r -a ways <<<"${FLAKY_WAYS:-all-cores pinned}"
case "$runs" in '' | *[!0-9]*) echo "usage: scripts/flaky.sh [N] [PRESET...]" >&2; exit 2 ;; esac

logs=$root/build/flaky
mkdir -p "$logs"
rm -f "$logs"/*.log "$logs"/failures.txt
: >"$logs/failures.txt"

jobs_all=${FLAKY_JOBS:-$(nproc)}
./scripts/build.sh test
for preset in "${presets[@]}"; do
  [ "$preset" = linux ] || [ "$preset" = threads ] && continue
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs_all"
done

# The load: the linux preset built over and over in a folder of its own
# (without the windows build), on the pinned cores only.
load_dir=$root/build/flaky-load
load_pid=
start_load() {
  cmake --preset linux -B "$load_dir" -DVEXLOR_BUILD_WINDOWS=OFF >/dev/null
  # A session of its own, so that stopping it stops the compilers too.
  setsid bash -c "while :; do
      cmake --build '$load_dir' --target clean >/dev/null 2>&1
      taskset -c '$cores' cmake --build '$load_dir' -j 4 >/dev/null 2>&1
    done" &
  load_pid=$!
}
stop_load() {
  if [ -n "$load_pid" ]; then
    kill -- "-$load_pid" 2>/dev/null || true
    wait "$load_pid" 2>/dev/null || true
    load_pid=
  fi
}
trap stop_load EXIT

# The tests that failed in a ctest log, each with the output ctest printed
# after it (--output-on-failure), as "=== NAME" and the output.
failed_tests() {
  awk '
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
      keep = ($0 ~ /\*\*\*(Failed|Timeout|Exception)/ || $0 ~ /\*\*\*Not Run/)
      if (keep) {
        name = $0; sub(/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /, "", name); sub(/ \.+.*$/, "", name)
        status = $0; sub(/.*\*\*\*/, "", status); sub(/ +/, " ", status)
        print "=== " name " (" status ")"
      }
      next
    }
    /^ *Start +[0-9]+: / || /^[0-9]+% tests passed/ || /^The following tests/ { keep = 0; next }
    keep { print }
  ' "$1"
}

declare -A failures
run_suite() {
  local preset=$1 way=$2 n=$3 log
  log=$logs/$preset-$way-$n.log
  local -a pin=() jobs=(-j "$jobs_all")
  if [ "$way" = pinned ]; then
    pin=(taskset -c "$cores")
    jobs=(-j 2)
  fi
  if "${pin[@]}" ctest --preset "$preset" "${jobs[@]}" --output-on-failure >"$log" 2>&1; then
    return
  fi
  failures[$preset-$way]=$((${failures[$preset-$way]:-0} + 1))
  {
    echo "##### $preset, $way, run $n ($log)"
    failed_tests "$log"
    echo
  } | tee -a "$logs/failures.txt"
}

# The key thread test, N times in one process under the deadline launcher
# (ten seconds a repeat): the repeats in which a test failed or that the
# deadline cut off count as failed.
run_threads() {
  local way=$1 log=$logs/threads-$1.log count status=0
  local -a pin=()
  [ "$way" = pinned ] && pin=(taskset -c "$cores")
  "${pin[@]}" bash tests/support/deadline.sh $((runs * 10)) build/linux/tests/threads/test_threads \
    --gtest_repeat="$runs" >"$log" 2>&1 || status=$?
  count=$(awk '/^\[  FAILED  \] [0-9]+ tests?, listed below/ || /deadline.sh: FAILED/ { f++ } END { print f + 0 }' "$log")
  [ "$status" = 0 ] || [ "$count" -gt 0 ] || count=1
  [ "$count" = 0 ] && return
  failures[threads-$way]=$count
  {
    echo "##### threads, $way: $count of $runs repeats failed ($log)"
    grep -B2 -A12 'Failure\|deadline.sh:' "$log" | head -n 200
    echo
  } | tee -a "$logs/failures.txt"
}

for way in "${ways[@]}"; do
  case "$way" in
    all-cores) ;;
    pinned) start_load ;;
    *) echo "flaky.sh: FLAKY_WAYS holds all-cores and pinned, not $way" >&2; exit 2 ;;
  esac
  for preset in "${presets[@]}"; do
    [ "$preset" = threads ] && run_threads "$way"
  done
  # Round by round, each preset in turn: stopped early, every preset has
  # had as many rounds (the logs in build/flaky tell how many).
  for n in $(seq 1 "$runs"); do
    for preset in "${presets[@]}"; do
      [ "$preset" = threads ] || run_suite "$preset" "$way" "$n"
    done
  done
  stop_load
done

echo
echo "flaky.sh: $runs runs of each suite (all-cores: unpinned on all $(nproc) cores, $jobs_all tests at once;" \
     "pinned: on cores $cores under a parallel build):"
total=0
for preset in "${presets[@]}"; do
  for way in "${ways[@]}"; do
    count=${failures[$preset-$way]:-0}
    total=$((total + count))
    if [ "$preset" = threads ]; then
      echo "  threads (the key thread test, repeated in one process), $way: $count of $runs repeats failed"
    else
      echo "  $preset, $way: $count of $runs runs had a failed test"
    fi
  done
done
if [ "$total" -gt 0 ]; then
  echo "flaky.sh: the failed tests with their output are in $logs/failures.txt"
  exit 1
fi
