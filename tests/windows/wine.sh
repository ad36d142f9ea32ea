#!/usr/bin/env bash
# The Wine side of the Windows tests, one job a call:
#
#   wine.sh setup PREFIX RUNNER           a fresh Wine prefix and a wineserver for this test run
#   wine.sh cleanup PREFIX                stops that wineserver and removes the prefix
#   wine.sh runner PREFIX RUNNER ARGS...  asi-runner under Wine; passes on its final line
#   wine.sh expect-crash PREFIX RUNNER ARGS...  passes only if that run fails with a reported crash
#   wine.sh expect-failure PREFIX WHY RUNNER ARGS...  passes only if that run exits with 1 and its
#       final line is "asi-runner: failed: ..." naming WHY
#   wine.sh scenario PREFIX NAME SCENARIO OUT MENU_SIM PLUGIN_SO RUNNER ASI HOST TRACE_DIFF
#       runs SCENARIO in menu-sim (Linux) and in asi-runner (Wine) and compares the traces
#
# Every Wine process gets WINEPREFIX, WINEDEBUG=-all,err+all (Wine's own
# error lines only, shown when a run fails: without them a run that Wine
# ended before the runner printed a word said nothing of why) and no
# DISPLAY. winedbg
# stays enabled, so a crash exits non-zero; the runner's final line
# "asi-runner: ok" is checked as well, since an exit status alone has been
# seen to hide crashes. Wine's output is read from files, never through the
# caller's pipe, so that a lingering Wine process cannot hold the test open.
#
# With VEXLOR_WINDOWS_OPTIONAL=1 (a build configured with
# -DVEXLOR_BUILD_WINDOWS=OFF) a missing artifact of the windows build ends
# the job with status 77, which ctest counts as skipped; otherwise it fails.
set -uo pipefail

die() {
  echo "FAIL: $*" >&2
  exit 1
}

need_file() {
  [ -f "$1" ] || die "$1 is missing; $2"
}

windows_hint="build the windows preset first: cmake --preset windows && cmake --build --preset windows"

# Where this build leaves the windows build out, a missing artifact of it
# skips the test.
skip_without() {
  if [ ! -f "$1" ] && [ "${VEXLOR_WINDOWS_OPTIONAL:-}" = 1 ]; then
    echo "SKIP: ${1##*/} is missing ($1): this build was configured with -DVEXLOR_BUILD_WINDOWS=OFF"
    exit 77
  fi
}

# An artifact of the windows build: a missing one fails the test, or skips it.
need_windows_file() {
  skip_without "$1"
  need_file "$1" "$windows_hint"
}

wine_env() {
  local prefix=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY WINEPREFIX="$prefix" WINEDEBUG=-all,err+all WINEDLLOVERRIDES="mscoree,mshtml=" "$@"
}

need_wine() {
  command -v wine >/dev/null 2>&1 || die "wine is not installed; run scripts/setup.sh"
  command -v wineserver >/dev/null 2>&1 || die "wineserver is not installed; run scripts/setup.sh"
}

# Runs asi-runner; its output, without msvcrt's carriage returns, goes to $out.
run_runner() {
  local prefix=$1 out=$2
  shift 2
  [ -d "$prefix" ] || die "no Wine prefix at $prefix (the wine_prefix_setup test makes it)"
  local status=0
  wine_env "$prefix" timeout 120 wine "$@" </dev/null >"$out.raw" 2>"$out.err" || status=$?
  tr -d '\r' <"$out.raw" >"$out"
  tr -d '\r' <"$out.err" >>"$out"
  rm -f "$out.raw" "$out.err"
  local last
  last=$(grep '^asi-runner: ' "$out" | tail -n 1)
  if [ "$status" -ne 0 ] || [ "$last" != "asi-runner: ok" ]; then
    cat "$out"
    die "asi-runner exited with status $status; its last word: ${last:-none (it did not finish; the error lines of Wine, if any, are above)}"
  fi
}

job=${1:-}
shift || true
case "$job" in
  setup)
    # The prefix needs no windows build, but is made only for the runs that use it.
    prefix=$1
    # The runner the prefix is for, when given: without it the prefix is not needed.
    [ -n "${2:-}" ] && skip_without "$2"
    need_wine
    rm -rf "$prefix"
    mkdir -p "$prefix"
    # The server outlives the tests' short Wine runs (by a minute after the
    # last one, should the cleanup never run); its output goes to a log.
    wine_env "$prefix" wineserver -p60 </dev/null >"$prefix.log" 2>&1 || die "wineserver did not start (see $prefix.log)"
    wine_env "$prefix" wineboot --init </dev/null >>"$prefix.log" 2>&1 || { cat "$prefix.log"; die "wineboot failed"; }
    [ -d "$prefix/drive_c/windows" ] || { cat "$prefix.log"; die "wineboot made no prefix at $prefix"; }
    echo "Wine prefix ready at $prefix"
    ;;
  cleanup)
    prefix=$1
    if [ -d "$prefix" ]; then
      wine_env "$prefix" wineserver -k </dev/null >/dev/null 2>&1
      wine_env "$prefix" wineserver -w </dev/null >/dev/null 2>&1
    fi
    rm -rf "$prefix" "$prefix.log"
    echo "Wine prefix removed"
    ;;
  runner)
    prefix=$1 runner=$2
    shift 2
    need_wine
    need_windows_file "$runner"
    out=$(mktemp)
    run_runner "$prefix" "$out" "$runner" "$@"
    cat "$out"
    rm -f "$out"
    ;;
  expect-crash)
    # The harness itself: a plug-in that crashes must fail the run.
    prefix=$1 runner=$2
    shift 2
    need_wine
    need_windows_file "$runner"
    out=$(mktemp)
    if (run_runner "$prefix" "$out" "$runner" "$@") >/dev/null 2>&1; then
      cat "$out"
      rm -f "$out"
      die "a crashing plug-in passed as a finished run"
    fi
    grep -q '^asi-runner: crashed: exception 0xC0000005' "$out" || { cat "$out"; rm -f "$out"; die "the crash was not reported"; }
    grep '^asi-runner: crashed' "$out"
    rm -f "$out"
    ;;
  expect-failure)
    prefix=$1 why=$2 runner=$3
    shift 3
    need_wine
    need_windows_file "$runner"
    out=$(mktemp)
    if (run_runner "$prefix" "$out" "$runner" "$@") >"$out.log" 2>&1; then
      cat "$out.log"
      rm -f "$out" "$out.log"
      die "the run passed; it should have failed naming: $why"
    fi
    last=$(grep '^FAIL: asi-runner exited' "$out.log")
    case "$last" in
      "FAIL: asi-runner exited with status 1; its last word: asi-runner: failed: "*"$why"*)
        echo "$last" ;;
      *)
        cat "$out.log"
        rm -f "$out" "$out.log"
        die "the run did not fail with status 1 naming: $why" ;;
    esac
    rm -f "$out" "$out.log"
    ;;
  scenario)
    [ $# -eq 10 ] || die "usage: wine.sh scenario PREFIX NAME SCENARIO OUT MENU_SIM PLUGIN_SO RUNNER ASI HOST TRACE_DIFF"
    prefix=$1 name=$2 scenario=$3 out=$4 menu_sim=$5 plugin_so=$6 runner=$7 asi=$8 host=$9 trace_diff=${10}
    need_wine
    for f in "$runner" "$asi" "$host"; do need_windows_file "$f"; done
    for f in "$menu_sim" "$plugin_so" "$trace_diff" "$scenario"; do need_file "$f" "the linux build is incomplete"; done
    mkdir -p "$out"
    linux_trace=$out/$name.linux.jsonl
    windows_trace=$out/$name.windows.jsonl
    rm -f "$linux_trace" "$windows_trace"

    "$menu_sim" "$scenario" --trace "$linux_trace" --plugin "$plugin_so" >"$out/$name.linux.txt" 2>&1 ||
      { cat "$out/$name.linux.txt"; die "menu-sim failed on $scenario"; }
    run_runner "$prefix" "$out/$name.windows.txt" "$runner" "$scenario" --trace "$windows_trace" --plugin "$asi" --host "$host"

    # What the scenario is for: each "# expect: TEXT" line names a text the
    # trace must hold, so that a scenario cannot pass by doing nothing on
    # both sides.
    missing=0
    while IFS= read -r expected; do
      if ! grep -qF -- "$expected" "$linux_trace"; then
        echo "the trace lacks what the scenario expects: $expected" >&2
        missing=1
      fi
    done < <(sed -n 's/^# expect: //p' "$scenario" | tr -d '\r')
    [ "$missing" -eq 0 ] || die "$scenario did not do what it is for (traces in $out)"

    "$trace_diff" "$linux_trace" "$windows_trace" --names linux,windows || die "the Windows trace differs from the Linux trace (traces in $out)"
    # Agreeing traces are not kept: some scenarios write a hundred megabytes.
    rm -f "$linux_trace" "$windows_trace"
    ;;
  *)
    die "usage: wine.sh setup|cleanup|runner|expect-crash|scenario ..."
    ;;
esac
