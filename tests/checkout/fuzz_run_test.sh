#!/usr/bin/env bash
# fuzz_run_test.sh SOURCE_DIR TINY_FUZZ_CPP
# In a scratch checkout holding this tree's scripts/fuzz.sh, .gitignore and
# a committed corpus, runs scripts/fuzz.sh with a small real libFuzzer
# target (built here with clang) in its workers mode and with a crash to
# find, and checks that git status stays clean, that the inputs, logs and
# crash went into the run folder (build/fuzz-runs/TARGET, or the one named
# with --out), and that only the merge step adds to the committed corpus.
set -uo pipefail
source=$1 tiny=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

command -v git >/dev/null || { echo "FAIL: git is not installed; run scripts/setup.sh test" >&2; exit 1; }
compiler=$(command -v clang++-14 || command -v clang++) ||
  { echo "FAIL: clang++ is not installed; run scripts/setup.sh test" >&2; exit 1; }

repo=$scratch/checkout
mkdir -p "$repo/scripts" "$repo/tests/fuzz/corpus/units_fuzz"
cp "$source/scripts/fuzz.sh" "$repo/scripts/"
cp "$source/.gitignore" "$repo/"
printf 'abc' >"$repo/tests/fuzz/corpus/units_fuzz/seed"
git_here() { git -C "$repo" -c user.name=test -c user.email=test@localhost "$@"; }
git_here init -q && git_here add -A && git_here commit -qm checkout || { echo "FAIL: git could not make the scratch checkout" >&2; exit 1; }

# The fuzz build the script is pointed at, where a fuzz build lives.
mkdir -p "$repo/build/fuzz/tests/fuzz"
"$compiler" -g -fsanitize=fuzzer "$tiny" -o "$repo/build/fuzz/tests/fuzz/units_fuzz" ||
  { echo "FAIL: the small fuzz target did not build" >&2; exit 1; }

# Nothing new but under build/ (or outside): not even a file .gitignore hides.
clean() {  # $1: after what
  local status
  status=$(git_here status --porcelain --ignored --untracked-files=all | grep -v '^!! build/')
  [ -z "$status" ] || fail "after $1, git status shows: $(tr '\n' ' ' <<<"$status")"
}
count() { find "$1" -type f 2>/dev/null | wc -l; }

run=$repo/build/fuzz-runs/units_fuzz
# A run from a folder inside the checkout, in libFuzzer's workers mode: the
# workers write fuzz-N.log into the folder they run in.
(cd "$repo/tests" && bash ../scripts/fuzz.sh units_fuzz --build ../build/fuzz -- -jobs=2 -workers=2 -runs=20000) \
  >"$scratch/run.log" 2>&1 || { cat "$scratch/run.log" >&2; fail "the fuzz run failed"; }
clean "a fuzz run"
[ "$(count "$run/corpus")" -gt 0 ] || fail "no new inputs in $run/corpus"
[ -f "$run/fuzz-0.log" ] && [ -f "$run/fuzz-1.log" ] || fail "the workers' logs are not in $run: $(ls "$run")"
[ "$(count "$repo/tests/fuzz/corpus/units_fuzz")" = 1 ] || fail "the run wrote into the committed corpus"

# A run that finds a crash fails, and leaves the crashing input in the run
# folder's artifacts, not in the folder it was started from.
(cd "$repo" && TINY_FUZZ_CRASH=1 bash scripts/fuzz.sh units_fuzz --build build/fuzz -- -runs=2000000) >"$scratch/crash.log" 2>&1 &&
  fail "a run that found a crash exited 0"
clean "a run that found a crash"
ls "$run/artifacts"/crash-* >/dev/null 2>&1 || { cat "$scratch/crash.log" >&2; fail "no crash-* in $run/artifacts"; }

# A run folder the user names, outside the checkout.
elsewhere=$scratch/elsewhere
(cd "$repo" && bash scripts/fuzz.sh units_fuzz --out "$elsewhere" --build build/fuzz -- -runs=5000) >"$scratch/out.log" 2>&1 ||
  { cat "$scratch/out.log" >&2; fail "the run into --out failed"; }
clean "a run into --out"
[ "$(count "$elsewhere/corpus")" -gt 0 ] || fail "no new inputs in the --out folder $elsewhere/corpus"

# The merge is the one step that adds to the committed corpus.
(cd "$repo" && bash scripts/fuzz.sh merge units_fuzz --build build/fuzz) >"$scratch/merge.log" 2>&1 ||
  { cat "$scratch/merge.log" >&2; fail "the merge failed"; }
added=$(git_here status --porcelain --untracked-files=all)
[ -n "$added" ] || fail "the merge added nothing to the committed corpus"
grep -qv '^?? tests/fuzz/corpus/units_fuzz/' <<<"$added" && fail "the merge changed more than the corpus: $(tr '\n' ' ' <<<"$added")"
grep -q "new inputs in tests/fuzz/corpus/units_fuzz" "$scratch/merge.log" || fail "the merge did not say what it added: $(cat "$scratch/merge.log")"

[ "$failed" = 0 ] && echo "fuzz runs leave the checkout clean; the merge adds $(wc -l <<<"$added") inputs to the corpus"
exit "$failed"
