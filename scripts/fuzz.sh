#!/usr/bin/env bash
# Fuzzes one of the libFuzzer targets (plugin_fuzz, units_fuzz) without
# writing into the checkout: new inputs, the workers' logs and any crash go
# into a run folder, build/fuzz-runs/TARGET unless --out names another.
# Taking new inputs into the committed corpus is a step of its own.
#
#   scripts/fuzz.sh TARGET [--out DIR] [--build DIR] [-- LIBFUZZER_OPTIONS...]
#       fuzzes from the committed corpus tests/fuzz/corpus/TARGET and the
#       run folder's inputs; options after -- replace the default
#       -jobs=4 -workers=4 -max_total_time=600
#   scripts/fuzz.sh merge TARGET [--out DIR] [--build DIR]
#       adds to tests/fuzz/corpus/TARGET the run folder's inputs that reach
#       code its files do not (libFuzzer's -merge=1); commit them after
#
# The run folder holds corpus/ (the new inputs), artifacts/ (crash-*,
# leak-*, timeout-* files: the inputs that failed) and the logs fuzz-N.log.
# Without --build it builds the fuzz preset first (build/fuzz); --build DIR
# takes the targets of a fuzz build made already, from DIR/tests/fuzz.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

usage() {
  sed -n '7,13p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

merge=0
if [ "${1:-}" = merge ]; then
  merge=1
  shift
fi
target=${1:-}
case "$target" in
  plugin_fuzz | units_fuzz) shift ;;
  *) usage ;;
esac

out=$root/build/fuzz-runs/$target
build=
again=""  # the options to give the merge: those given here
options=(-jobs=4 -workers=4 -max_total_time=600)
while [ $# -gt 0 ]; do
  case "$1" in
    --out) [ $# -ge 2 ] || usage; out=$2; again+=" --out $2"; shift 2 ;;
    --build) [ $# -ge 2 ] || usage; build=$2; again+=" --build $2"; shift 2 ;;
    --) [ "$merge" = 0 ] || usage; shift; options=("$@"); break ;;
    *) usage ;;
  esac
done
mkdir -p "$out/corpus" "$out/artifacts"
out=$(cd "$out" && pwd)

if [ -z "$build" ]; then
  (cd "$root" && cmake --preset fuzz >/dev/null && cmake --build --preset fuzz)
  build=$root/build/fuzz
fi
fuzzer=$(cd "$build" && pwd)/tests/fuzz/$target
[ -x "$fuzzer" ] || { echo "fuzz: $fuzzer is missing (cmake --preset fuzz && cmake --build --preset fuzz)" >&2; exit 1; }
corpus=$root/tests/fuzz/corpus/$target

if [ "$merge" = 1 ]; then
  before=$(find "$corpus" -type f | wc -l)
  (cd "$out" && "$fuzzer" -merge=1 -artifact_prefix="$out/artifacts/" "$corpus" "$out/corpus") >"$out/merge.log" 2>&1 ||
    { tail -n 20 "$out/merge.log" >&2; echo "fuzz: the merge failed (log: $out/merge.log)" >&2; exit 1; }
  after=$(find "$corpus" -type f | wc -l)
  echo "fuzz: $((after - before)) new inputs in tests/fuzz/corpus/$target (of $(find "$out/corpus" -type f | wc -l) in $out/corpus); commit them"
  exit 0
fi

echo "fuzz: $target from tests/fuzz/corpus/$target into $out (${options[*]})"
# libFuzzer writes new inputs into the first corpus folder, and its workers'
# logs (fuzz-N.log) into the folder it runs in.
status=0
(cd "$out" && "$fuzzer" "${options[@]}" -artifact_prefix="$out/artifacts/" "$out/corpus" "$corpus") || status=$?
echo "fuzz: $(find "$out/corpus" -type f | wc -l) inputs in $out/corpus, $(find "$out/artifacts" -type f | wc -l) failing ones in $out/artifacts"
echo "fuzz: to keep the new inputs: scripts/fuzz.sh merge $target$again"
exit "$status"
