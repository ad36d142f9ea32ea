#!/usr/bin/env bash
# clusterfuzzlite_test.sh SOURCE_DIR SCRATCH: runs .clusterfuzzlite/build.sh
# as ClusterFuzzLite runs it (from the top of the source tree, with the
# environment the service gives a C++ project's address build, here with
# clang and UBSan as well), then checks what it left in OUT the way the
# service uses it: with the build folder moved away, each fuzz target
# replays its seed corpus once. SCRATCH keeps the build between runs.
set -euo pipefail
source_dir=$1 scratch=$2

pick() { for c in "$@"; do command -v "$c" >/dev/null 2>&1 && { echo "$c"; return; }; done; echo "clusterfuzzlite_test: none of $* is installed (scripts/setup.sh test)" >&2; exit 1; }
export CC CXX
CC=$(pick clang-14 clang)
CXX=$(pick clang++-14 clang++)
sanitizers="-fsanitize=address,undefined -fsanitize-address-use-after-scope -fno-sanitize-recover=undefined"
export CFLAGS="-O1 -fno-omit-frame-pointer -gline-tables-only $sanitizers -fsanitize=fuzzer-no-link"
export CXXFLAGS="$CFLAGS"
export LIB_FUZZING_ENGINE="-fsanitize=fuzzer"
export WORK=$scratch/work OUT=$scratch/out
# A run that was stopped before putting the build folder back starts over.
rm -rf "$OUT" "$scratch/work.moved"
mkdir -p "$WORK" "$OUT"

(cd "$source_dir" && bash .clusterfuzzlite/build.sh)

failed=0
for target in plugin_fuzz units_fuzz; do
  for file in "$target" "${target}_seed_corpus.zip"; do
    [ -s "$OUT/$file" ] || { echo "clusterfuzzlite_test: build.sh left no $file in OUT" >&2; failed=1; }
  done
  listed=$(cmake -E tar tf "$OUT/${target}_seed_corpus.zip" | wc -l)
  committed=$(find "$source_dir/tests/fuzz/corpus/$target" -type f | wc -l)
  [ "$listed" = "$committed" ] ||
    { echo "clusterfuzzlite_test: ${target}_seed_corpus.zip holds $listed inputs, the corpus $committed" >&2; failed=1; }
done
[ "$failed" = 0 ] || exit 1

# The service runs the targets from OUT alone, without the build folder.
mv "$WORK" "$scratch/work.moved"
trap 'mv "$scratch/work.moved" "$WORK"' EXIT
for target in plugin_fuzz units_fuzz; do
  seeds=$scratch/seeds/$target
  rm -rf "$seeds" && mkdir -p "$seeds"
  (cd "$seeds" && cmake -E tar xf "$OUT/${target}_seed_corpus.zip")
  "$OUT/$target" -runs=0 "$seeds" 2>"$scratch/$target.log" || { cat "$scratch/$target.log" >&2; exit 1; }
  cat "$scratch/$target.log" >&2
  # The run's scale, printed at its end: every seed was an input that ran.
  grep -Eq "^$target: [1-9][0-9]* inputs ran [1-9][0-9]* frames and [1-9][0-9]* native calls\$" "$scratch/$target.log" ||
    { echo "clusterfuzzlite_test: $target did not say at its end what it ran" >&2; exit 1; }
done
echo "clusterfuzzlite_test: both targets built into OUT and replayed their seed corpus from there"
