#!/usr/bin/env bash
# skip_test.sh CMAKE CTEST SOURCE_DIR WORK_DIR
# Configures this tree in WORK_DIR with a windows build folder that does not
# exist, builds only the Windows tests' program, and runs the tests that read
# the windows build; then configures the same folder the other way and runs
# them again (the program is the same both ways: only the tests' environment
# differs, so the second build only links it again):
#   - with -DVEXLOR_BUILD_WINDOWS=OFF each of them is skipped (ctest's skip
#     status), saying which file is missing, and none fails; the tests that
#     need no windows build still pass;
#   - with the windows build part of the build (the default) they fail, so a
#     missing windows build never passes unseen.
set -uo pipefail
cmake=$1 ctest=$2 source=$3 work=$4
# Only the configuration decides whether a missing windows build skips a test.
unset VEXLOR_WINDOWS_OPTIONAL
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

tests='^(AsiBinary|StandInHost|PeReader|TraceCompare)\.|^wine_|^install_tree_windows$'
# The tests that read the windows build, and so are skipped without it.
needs_windows='^(AsiBinary\.|StandInHost\.|PeReader\.RejectsATruncatedImage$|wine_(prefix_setup|scenario_|unload|detach|crash|unwritable|bad_input_)|install_tree_windows$)'

# results.xml -> lines "NAME STATUS" (STATUS: run, fail, notrun), and for each
# notrun test whether its output gave the reason.
results() {
  awk '
    /<testcase / {
      match($0, /name="[^"]*"/); name = substr($0, RSTART + 6, RLENGTH - 7)
      match($0, /status="[^"]*"/); status = substr($0, RSTART + 8, RLENGTH - 9)
      reason = "no-reason"
    }
    /is missing \(.*\): this build was configured with -DVEXLOR_BUILD_WINDOWS=OFF/ { reason = "reason" }
    /<\/testcase>/ { print name, status, reason }
  ' "$1"
}

configure_and_run() {  # $1: name of the run, $2: ON|OFF
  local build=$work/build
  "$cmake" -S "$source" -B "$build" -G Ninja -DVEXLOR_BUILD_WINDOWS="$2" -DVEXLOR_WINDOWS_BUILD="$work/no-windows-build" \
    >"$work/$1.configure.log" 2>&1 || { cat "$work/$1.configure.log" >&2; fail "configuring with VEXLOR_BUILD_WINDOWS=$2 failed"; return 1; }
  "$cmake" --build "$build" --target test_windows >"$work/$1.build.log" 2>&1 ||
    { tail -n 30 "$work/$1.build.log" >&2; fail "building test_windows with VEXLOR_BUILD_WINDOWS=$2 failed"; return 1; }
  rm -f "$work/$1.xml"
  "$ctest" --test-dir "$build" -R "$tests" --output-junit "$work/$1.xml" >"$work/$1.ctest.log" 2>&1
  [ -s "$work/$1.xml" ] || { cat "$work/$1.ctest.log" >&2; fail "ctest wrote no results with VEXLOR_BUILD_WINDOWS=$2"; return 1; }
}

mkdir -p "$work"
if configure_and_run without-windows OFF; then
  skipped=0 passed=0
  while read -r name status reason; do
    if grep -qE "$needs_windows" <<<"$name"; then
      if [ "$status" != notrun ]; then
        fail "without the windows build, $name was not skipped (status $status)"
      elif [ "$reason" != reason ]; then
        fail "without the windows build, $name was skipped without saying which file is missing"
      fi
      skipped=$((skipped + 1))
    else
      [ "$status" = run ] || fail "without the windows build, $name (which needs none) did not pass (status $status)"
      passed=$((passed + 1))
    fi
  done < <(results "$work/without-windows.xml")
  [ "$skipped" -ge 30 ] || fail "only $skipped tests were skipped: $(tr '\n' ' ' <"$work/without-windows.ctest.log" | tail -c 400)"
  [ "$passed" -gt 0 ] || fail "no test that needs no windows build ran"
fi

if configure_and_run with-windows ON; then
  while read -r name status reason; do
    grep -qE "$needs_windows" <<<"$name" || continue
    [ "$name" = wine_prefix_setup ] && continue  # it makes the Wine prefix, which needs no windows build
    [ "$status" = fail ] || fail "with the windows build part of the build but missing, $name did not fail (status $status)"
  done < <(results "$work/with-windows.xml")
fi

[ "$failed" = 0 ] && echo "without the windows build $skipped tests are skipped, naming the missing file; with it they fail"
exit "$failed"
