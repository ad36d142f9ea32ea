#!/usr/bin/env bash
# demo_tools_test.sh SOURCE_DIR
# Works on a copy of CMakePresets.json and scripts/, so that it can add
# scripts of its own; builds nothing.
set -uo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

mkdir -p "$work/tree"
cp -r "$source_dir/CMakePresets.json" "$source_dir/scripts" "$work/tree/"
cd "$work/tree" || exit 1
source scripts/demo.d/tools.bash

# Every "demo_tool PLATFORM TARGET" in the demo's scripts names a target of
# that platform's demo preset: otherwise a fresh clone's demo stops there.
asked=$(grep -ohE 'demo_tool (linux|windows) [A-Za-z0-9_.-]+' scripts/demo.sh scripts/demo.d/*.sh | sort -u)
[ -n "$asked" ] || fail "the demo's scripts ask demo_tool for nothing; the pattern above no longer finds their calls"
while read -r _ platform target; do
  [ -n "$platform" ] || continue
  demo_read_preset "$platform" || { fail "cannot read the build preset $platform-demo"; continue; }
  printf '%s\n' "${demo_targets[@]}" | grep -qxF "$target" ||
    fail "a demo script uses $target, which the build preset $platform-demo does not build"
done <<<"$asked"

# What the presets do not list is refused before anything is built or run,
# with the place to add it; so is a listed target in a folder never configured.
#   platform | target | build folder | what the message must say
cases=(
  "linux|trace-diff||build preset linux-demo in CMakePresets.json"
  "linux|menu-preview||build preset linux-demo in CMakePresets.json"
  "windows|menu-sim||build preset windows-demo in CMakePresets.json"
  "windows|asi-runner||build preset windows-demo in CMakePresets.json"
  "linux|menu-sim||build/linux is not configured"
  "linux|menu-sim|$work/nowhere|$work/nowhere is not configured"
)
for c in "${cases[@]}"; do
  IFS='|' read -r platform target dir expected <<<"$c"
  if out=$(demo_tool "$platform" "$target" $dir 2>&1); then
    fail "demo_tool $platform $target ${dir:-} succeeded: $out"
  elif ! grep -qF "$expected" <<<"$out"; then
    fail "demo_tool $platform $target ${dir:-}: '$out' does not say '$expected'"
  fi
done

# A path into a build folder in a demo script is refused; in a comment it is not.
demo_check_paths >/dev/null 2>&1 || fail "the committed demo scripts name a path in a build folder: $(demo_check_paths 2>&1)"
printf '#!/usr/bin/env bash\n# reads build/linux/tools/menu-sim --help\n' >scripts/demo.d/zz-extra.sh
demo_check_paths >/dev/null 2>&1 || fail "a path in a comment was refused"
printf '"build/linux/tools/trace-diff" a b\n' >>scripts/demo.d/zz-extra.sh
out=$(demo_check_paths 2>&1) && fail "a script running build/linux/tools/trace-diff was let through"
grep -qF "zz-extra.sh:3:" <<<"$out" || fail "the refusal does not name the line: $out"

[ "$failed" = 0 ] && echo "the demo's scripts use only what the demo builds, and the rest is refused"
exit "$failed"
