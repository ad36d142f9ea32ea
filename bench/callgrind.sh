#!/usr/bin/env bash
# Instruction counts of the plug-in's frame, measured with callgrind: exact
# and repeatable for the same binaries and inputs, whatever else the machine
# is doing. For each scenario in bench/scenarios it prints, per frame, the
# instructions of the plug-in's script (everything under scriptMain), the
# part of them spent in the simulated host answering native calls (under
# the plug-in's three host-call functions), and the plug-in's own rest.
#
#   bash bench/callgrind.sh [BUILD_DIR]    (default build/linux)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/linux}
sim=$build/tools/menu-sim
command -v valgrind >/dev/null || { echo "callgrind: valgrind is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
[ -x "$sim" ] || { echo "callgrind: $sim is missing; build first" >&2; exit 1; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for scenario in bench/scenarios/*.txt; do
  name=$(basename "$scenario" .txt)
  frames=$(awk '$1 == "frames" { n += $2 } END { print n }' "$scenario")
  valgrind --tool=callgrind --callgrind-out-file="$out/$name.cg" "$sim" "$scenario" >/dev/null 2>"$out/$name.log"
  callgrind_annotate --inclusive=yes "$out/$name.cg" 2>/dev/null >"$out/$name.txt"
  total=$(awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }' "$out/$name.txt")
  echo "$name ($frames frames): $total instructions in all"
  inclusive() {
    awk -v fn="$1" 'index($0, fn) && $0 !~ /\?\?\?/ { gsub(",", "", $1); print $1; exit }' "$out/$name.txt"
  }
  script=$(inclusive ':scriptMain()')
  calls=0
  for fn in ':hostcall::init(' ':hostcall::push(' ':hostcall::call()'; do
    ir=$(inclusive "$fn")
    calls=$((calls + ${ir:-0}))
  done
  printf '  script   %8d instructions per frame\n' $((script / frames))
  printf '  natives  %8d of them in the simulated host answering calls\n' $((calls / frames))
  printf '  plug-in  %8d of them in the plug-in itself\n' $(((script - calls) / frames))
done
