#!/usr/bin/env bash
# The plug-in's own cost per frame against its floor, in instructions counted
# by callgrind (exact, and the same on a busy machine).
#
#   bash bench/floor.sh [--check] [BUILD_DIR]   (default build/linux; build it first)
#
# For each scenario of bench/floor (the main page open, the game-options page
# open, the menu closed) the real plug-in and its floor (bench/floor/: the
# same native calls and nothing else) run 100 and 400 frames past the
# scenario; the difference of the two runs divided by 300 is one frame, with
# loading and opening cancelled out. Counted as the plug-in's: the
# instructions of its own library and of the C and C++ library functions it
# calls, not those of the simulated host answering its natives.
#
# It prints the table, the simulated host's instructions per native call and
# its heap allocations per frame (with and without --trace), and last
#   host per native: main N, options N
#   floor ratio: main X.XX, options X.XX, closed X.XX
# (the host's figure: all it spends in a frame of the open page, the world
# model's handlers included, over the frame's native calls).
#
# With --check it measures only the table's states and compares the
# plug-in's excess over its floor in each (plug-in minus floor) with the
# figures committed in bench/floor/excess.tsv: it fails when one has grown
# by more than 5 %, so that a change which makes the plug-in's frame dearer
# says so (the test floor_excess runs it). Instruction counts, not times:
# the same on a busy machine.
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
if [ "${1:-}" = --check ]; then
  check=1
  shift
fi
build=${1:-build/linux}
sim=$build/tools/menu-sim
plugin=$build/src/VexlorV1.so
command -v valgrind >/dev/null || { echo "floor: valgrind is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
for f in "$sim" "$plugin" "$build"/bench/floor/floor_{main,options,closed}.so; do
  [ -f "$f" ] || { echo "floor: $f is missing; build first (cmake --build --preset linux)" >&2; exit 1; }
done

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# measure LIBRARY SCENARIO FRAMES [menu-sim options]: prints
#   own host allocations natives
# for a run of the scenario plus FRAMES frames: the library's own instructions
# (its code and the system libraries it calls), the rest of the program's, the
# calls of malloc, calloc and realloc anywhere, and the library's native calls.
measure() {
  local library=$1 scenario=$2 frames=$3
  shift 3
  local name=$out/run
  { cat "$scenario"; echo "frames $frames"; } >"$name.txt"
  valgrind --tool=callgrind --compress-strings=no --compress-pos=no --callgrind-out-file="$name.cg" \
    "$sim" "$name.txt" --plugin "$library" "$@" >/dev/null 2>"$name.log" ||
    { echo "floor: the run of $scenario failed:" >&2; cat "$name.log" >&2; exit 1; }
  awk -v lib="$(realpath "$library")" '
    /^ob=/ { ob = substr($0, 4); next }
    /^cob=/ { cob = substr($0, 5); next }
    /^cfn=/ { cfn = substr($0, 5); next }
    /^calls=/ { split(substr($0, 7), c, " "); incall = 1; next }
    /^summary:/ { total = $2; next }
    /^[0-9]/ {
      if (incall) {
        callee = cob != "" ? cob : ob
        if (cfn == "malloc" || cfn == "calloc" || cfn == "realloc") allocs += c[1]
        if (ob == lib && callee != lib) {
          # The host is the simulator and its libraries; what else the
          # library calls (the C and C++ libraries, the dynamic loader) is its own.
          if (callee ~ /\/menu-sim$/ || callee ~ /\/libvex[a-z]*\.so$/) {
            if (cfn ~ /^shvNative(Init|Push64|Call)/) natives += cfn ~ /^shvNativeCall/ ? c[1] : 0
          } else own += $2
        }
        incall = 0; cob = ""; cfn = ""
      } else if (ob == lib) own += $2
      next
    }
    END { printf "%d %d %d %d\n", own, total - own, allocs, natives }
  ' "$name.cg"
}

# perframe LIBRARY SCENARIO [options]: the same four figures for one frame,
# as (400-frame run - 100-frame run) / 300.
perframe() {
  local library=$1 scenario=$2
  shift 2
  local a b
  read -ra a < <(measure "$library" "$scenario" 99 "$@")
  read -ra b < <(measure "$library" "$scenario" 399 "$@")
  echo $(((b[0] - a[0]) / 300)) $(((b[1] - a[1]) / 300)) \
    "$(awk -v x="${b[2]}" -v y="${a[2]}" 'BEGIN { printf "%.1f", (x - y) / 300 }')" $(((b[3] - a[3]) / 300))
}

if [ "$check" = 1 ]; then
  bounds=bench/floor/excess.tsv
  failed=0
  while read -r floor committed; do
    case $floor in '' | '#'*) continue ;; esac
    scenario=bench/floor/$floor.txt
    [ -f "$scenario" ] || { echo "floor: $bounds names $floor, which has no $scenario" >&2; exit 1; }
    read -ra real < <(perframe "$plugin" "$scenario")
    read -ra base < <(perframe "$build/bench/floor/floor_$floor.so" "$scenario")
    excess=$((real[0] - base[0]))
    limit=$((committed * 105 / 100))
    if [ "$excess" -gt "$limit" ]; then
      verdict="over the bound of $limit: the plug-in's frame grew"
      failed=1
    else
      verdict="within the bound of $limit"
    fi
    printf '%-8s excess %d (plug-in %d, floor %d), committed %d, %s\n' \
      "$floor" "$excess" "${real[0]}" "${base[0]}" "$committed" "$verdict"
  done <"$bounds"
  exit "$failed"
fi

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
perNative() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", b ? a / b : 0 }'; }

echo "| frame | plug-in | floor (the same calls, nothing else) | ratio |"
echo "|---|---|---|---|"
declare -A ratios hostPerNative
hostLines=()
for floor in main options closed; do
  scenario=bench/floor/$floor.txt
  read -ra real < <(perframe "$plugin" "$scenario")
  read -ra base < <(perframe "$build/bench/floor/floor_$floor.so" "$scenario")
  r=$(ratio "${real[0]}" "${base[0]}")
  ratios[$floor]=$r
  case $floor in
    main) label="main page open" ;;
    options) label="game-options page open" ;;
    closed) label="menu closed" ;;
  esac
  printf '| %s | %d | %d (%d natives) | %s |\n' "$label" "${real[0]}" "${base[0]}" "${base[3]}" "$r"
  hostPerNative[$floor]=$(perNative "${real[1]}" "${real[3]}")
  hostLines+=("$(printf '  %-8s %4s host instructions per native call, %s allocations per frame' \
    "$floor" "$(perNative "${real[1]}" "${real[3]}")" "${real[2]}")")
done

echo
echo "The simulated host with the real plug-in (all it spends in a frame, over the frame's native calls):"
printf '%s\n' "${hostLines[@]}"
read -ra traced < <(perframe "$plugin" bench/floor/options.txt --trace "$out/trace.jsonl")
read -ra plain < <(perframe "$plugin" bench/floor/options.txt)
printf '  options with --trace: %s host instructions per native call, %s allocations per frame (%s times the frame without)\n' \
  "$(perNative "${traced[1]}" "${traced[3]}")" "${traced[2]}" \
  "$(ratio $((traced[0] + traced[1])) $((plain[0] + plain[1])))"
echo
echo "host per native: main ${hostPerNative[main]}, options ${hostPerNative[options]}"
echo "floor ratio: main ${ratios[main]}, options ${ratios[options]}, closed ${ratios[closed]}"
