#!/usr/bin/env bash
# install_trees.sh CMAKE LINUX_BUILD WINDOWS_BUILD SOURCE_DIR VERSION TOOLS
# Installs both builds into a scratch folder and checks the trees, and that
# the README and CHANGELOG.md name the version built; TOOLS is the
# comma-separated list of programs the Linux tree must hold in bin/.
set -euo pipefail
cmake=$1 linux_build=$2 windows_build=$3 source=$4 version=$5
IFS=',' read -r -a tools <<<"$6"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# Every file of a tree, relative to it, sorted.
listing() { (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }

# --- The player's tree: exactly the two files that go into the game's folder.
"$cmake" --install "$windows_build" --prefix "$scratch/windows" >/dev/null
expected=$(printf '%s\n' INSTALL.txt VexlorV1.asi)
[ "$(listing "$scratch/windows")" = "$expected" ] ||
  fail "windows tree holds $(listing "$scratch/windows" | tr '\n' ' '), not INSTALL.txt and VexlorV1.asi"
cmp -s "$scratch/windows/VexlorV1.asi" "$windows_build/src/VexlorV1.asi" || fail "installed VexlorV1.asi differs from the build's"
text=$scratch/windows/INSTALL.txt
if [ -f "$text" ]; then
  head -n 1 "$text" | grep -q "^VexlorV1 $version " || fail "INSTALL.txt does not begin with 'VexlorV1 $version': $(head -n 1 "$text")"
  [ "$(grep -c $'\r$' "$text")" = "$(wc -l <"$text")" ] || fail "INSTALL.txt has lines without Windows line ends"
  ! grep -q '@[A-Z_]*@' "$text" || fail "INSTALL.txt has a placeholder left: $(grep -o '@[A-Z_]*@' "$text" | head -n 1)"
fi

# --- The developer's tree, moved away from where it was installed: the tools
# must find the installed plug-in, not the one in the build folder.
"$cmake" --install "$linux_build" --prefix "$scratch/linux" >/dev/null
mv "$scratch/linux" "$scratch/moved"
tree=$scratch/moved
for tool in "${tools[@]}"; do
  [ -x "$tree/bin/$tool" ] || fail "bin/$tool is missing or not executable"
done
[ -f "$tree/lib/VexlorV1/VexlorV1.so" ] || fail "lib/VexlorV1/VexlorV1.so is missing"

if [ -x "$tree/bin/menu-sim" ]; then
  reported=$(env -u VEXLOR_PLUGIN "$tree/bin/menu-sim" --version) || fail "menu-sim --version failed"
  grep -qx "menu-sim (VexlorV1) $version" <<<"$reported" || fail "menu-sim --version: $reported"
  grep -qx "plug-in: $tree/lib/VexlorV1/VexlorV1.so" <<<"$reported" ||
    fail "the installed menu-sim would not load the installed plug-in: $reported"
  if env -u VEXLOR_PLUGIN "$tree/bin/menu-sim" "$source/scenarios/demo.txt" --trace "$scratch/demo.jsonl" >"$scratch/demo.out" 2>&1; then
    if [ -x "$tree/bin/trace-diff" ]; then
      "$tree/bin/trace-diff" "$scratch/demo.jsonl" "$scratch/demo.jsonl" >/dev/null || fail "installed trace-diff finds a trace unlike itself"
    fi
  else
    fail "the installed menu-sim did not run the demo: $(tail -n 3 "$scratch/demo.out")"
  fi
fi

# --- The version players read about is the one built.
grep -q "VexlorV1-$version.zip" "$source/README.md" || fail "README.md does not name dist/VexlorV1-$version.zip"
grep -qx "## $version" "$source/CHANGELOG.md" || fail "CHANGELOG.md has no entry '## $version'"

[ "$failed" = 0 ] && echo "install trees hold VexlorV1.asi, INSTALL.txt, ${tools[*]} and the Linux plug-in"
exit "$failed"
