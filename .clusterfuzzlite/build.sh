#!/bin/bash -eu
# ClusterFuzzLite's build of the two fuzz targets, run from the top of the
# source tree with the service's environment: CC, CXX, CFLAGS and CXXFLAGS
# (its sanitizer and coverage flags), LIB_FUZZING_ENGINE (how to link
# libFuzzer or another engine) and OUT (where the targets go). WORK, if
# set, holds the build folder. Leaves in OUT plugin_fuzz and units_fuzz,
# what they load (the plug-in's Linux build and the simulated host's
# library, found beside them), and each target's committed corpus as its
# seed (<target>_seed_corpus.zip). tests/fuzz/clusterfuzzlite_test.sh runs
# it as the service would. The project is C++ only: CC and CFLAGS go unused.
source_dir=$PWD
build_dir=${WORK:-${TMPDIR:-/tmp}}/vexlor-fuzz-build

cmake -S "$source_dir" -B "$build_dir" -G Ninja \
  -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_COMPILER="$CXX" -DCMAKE_CXX_FLAGS="$CXXFLAGS" \
  -DVEXLOR_FUZZ=ON -DVEXLOR_FUZZ_SANITIZE=OFF -DVEXLOR_FUZZ_ENGINE="$LIB_FUZZING_ENGINE" \
  -DVEXLOR_WERROR="${VEXLOR_WERROR:-ON}"
cmake --build "$build_dir" --target plugin_fuzz units_fuzz

cp "$build_dir/tests/fuzz/plugin_fuzz" "$build_dir/tests/fuzz/units_fuzz" \
   "$build_dir/src/VexlorV1.so" "$build_dir/sim/libvexsim.so" "$OUT/"
for target in plugin_fuzz units_fuzz; do
  rm -f "$OUT/${target}_seed_corpus.zip"
  (cd "$source_dir/tests/fuzz/corpus/$target" && cmake -E tar cf "$OUT/${target}_seed_corpus.zip" --format=zip -- *)
done
