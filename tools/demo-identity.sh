#!/usr/bin/env bash
# tools/demo-identity.sh [SCRATCH]
# Shows that ./scripts/demo.sh, which builds only what it runs, makes the same
# files as after the full build: clones the committed HEAD twice into SCRATCH
# (default: a new temporary folder), runs ./scripts/demo.sh alone in the one
# and ./scripts/build.sh all, then ./scripts/demo.sh, in the other, and
# compares the demo's outputs byte for byte: the .asi, the player zip, the
# gallery's pictures, the animation and the demo's trace. Exit status 1 when
# any differs or is missing. It builds twice from scratch: minutes, not
# seconds (run it under taskset to keep to some cores).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
scratch=${1:-$(mktemp -d)}
mkdir -p "$scratch"

outputs() {
  (cd "$1" && sha256sum dist/VexlorV1.asi dist/VexlorV1-*.zip dist/screenshots/*.png \
    docs/screenshots/demo.gif dist/demo-trace.jsonl)
}

for kind in demo full; do
  rm -rf "${scratch:?}/$kind"
  git clone --quiet "$repo" "$scratch/$kind"
  echo "== $kind: $scratch/$kind (log in $scratch/$kind.log)"
  (
    cd "$scratch/$kind"
    [ "$kind" = full ] && ./scripts/build.sh all
    ./scripts/demo.sh
  ) >"$scratch/$kind.log" 2>&1 || { echo "demo-identity: the $kind run failed; see $scratch/$kind.log" >&2; exit 1; }
  outputs "$scratch/$kind" >"$scratch/$kind.sha256"
done

if diff -u "$scratch/full.sha256" "$scratch/demo.sha256"; then
  echo "The demo-only build and the full build give the same $(wc -l <"$scratch/demo.sha256") files:"
  cat "$scratch/demo.sha256"
else
  echo "demo-identity: the outputs above differ between the full build (-) and the demo-only build (+)" >&2
  exit 1
fi
