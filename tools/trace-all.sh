#!/usr/bin/env bash
# Records the trace of every scenario file of the project, on Linux and under
# Wine, so that a change that must not alter behaviour can be checked call by
# call:
#
#   tools/trace-all.sh record DIR          traces of this tree into DIR/linux and DIR/windows
#   tools/trace-all.sh compare BEFORE AFTER   trace-diff of every trace in BEFORE against AFTER
#
# It uses the builds of this tree (build/linux and build/windows; build both
# presets first). The scenarios are those under scenarios/, bench/scenarios/
# and tests/ (every .txt that reads as a scenario); a scenario that fails on
# one side is reported and counted, and its trace is still compared.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD

usage() {
  echo "usage: tools/trace-all.sh record DIR | compare BEFORE AFTER" >&2
  exit 2
}

scenario_files() {
  {
    find scenarios bench/scenarios -name '*.txt'
    find tests -path '*/scenarios/*.txt'
    echo tests/windows/crash_probe.txt
  } | sort -u
}

# A name for each scenario that keeps its folder: tests/windows/scenarios/pages.txt -> tests_windows_scenarios_pages
trace_name() {
  local f=${1%.txt}
  echo "${f//\//_}"
}

record() {
  local dir=$1
  local menu_sim=$root/build/linux/tools/menu-sim
  local plugin=$root/build/linux/src/VexlorV1.so
  local runner=$root/build/windows/sim/windows/asi-runner.exe
  local asi=$root/build/windows/src/VexlorV1.asi
  local host=$root/build/windows/sim/windows/ScriptHookV.dll
  for f in "$menu_sim" "$plugin" "$runner" "$asi" "$host"; do
    [ -f "$f" ] || { echo "trace-all: $f is missing; build the linux and windows presets first" >&2; exit 1; }
  done
  mkdir -p "$dir/linux" "$dir/windows"
  dir=$(cd "$dir" && pwd)
  local prefix
  prefix=$(mktemp -d /tmp/trace-all-wine.XXXXXX)
  bash tests/windows/wine.sh setup "$prefix" >/dev/null || exit 1
  local failed=0 count=0
  while IFS= read -r scenario; do
    [ "$scenario" = tests/windows/crash_probe.txt ] && continue
    local name
    name=$(trace_name "$scenario")
    count=$((count + 1))
    if ! "$menu_sim" "$scenario" --plugin "$plugin" --trace "$dir/linux/$name.jsonl" >"$dir/linux/$name.out" 2>&1; then
      echo "trace-all: menu-sim failed on $scenario (see $dir/linux/$name.out)" >&2
      failed=$((failed + 1))
    fi
    if ! bash tests/windows/wine.sh runner "$prefix" "$runner" "$scenario" --trace "$dir/windows/$name.jsonl" \
        --plugin "$asi" --host "$host" >"$dir/windows/$name.out" 2>&1; then
      echo "trace-all: asi-runner failed on $scenario (see $dir/windows/$name.out)" >&2
      failed=$((failed + 1))
    fi
  done < <(scenario_files)
  bash tests/windows/wine.sh cleanup "$prefix" >/dev/null
  echo "trace-all: recorded $count scenarios into $dir ($failed failed runs)"
  [ "$failed" -eq 0 ]
}

compare() {
  local before=$1 after=$2
  local trace_diff=$root/build/linux/tools/trace-diff
  [ -f "$trace_diff" ] || { echo "trace-all: $trace_diff is missing" >&2; exit 1; }
  local differ=0 count=0
  for side in linux windows; do
    for t in "$before/$side"/*.jsonl; do
      [ -e "$t" ] || continue
      local name
      name=$(basename "$t")
      count=$((count + 1))
      if [ ! -f "$after/$side/$name" ]; then
        echo "trace-all: $side/$name is missing in $after" >&2
        differ=$((differ + 1))
      elif ! cmp -s "$t" "$after/$side/$name"; then
        echo "trace-all: $side/$name differs:" >&2
        "$trace_diff" "$t" "$after/$side/$name" --names before,after >&2
        differ=$((differ + 1))
      fi
    done
  done
  echo "trace-all: compared $count traces, $differ differ"
  [ "$count" -gt 0 ] && [ "$differ" -eq 0 ]
}

case "${1:-}" in
  record) [ $# -eq 2 ] || usage; record "$2" ;;
  compare) [ $# -eq 3 ] || usage; compare "$2" "$3" ;;
  *) usage ;;
esac
