#!/usr/bin/env bash
# install_trees.sh windows CMAKE WINDOWS_BUILD VERSION
# install_trees.sh linux CMAKE LINUX_BUILD SOURCE_DIR VERSION TOOLS
# Installs one build into a scratch folder and checks its tree: the
# player's (the .asi and INSTALL.txt) from the windows build; the
# developer's from the Linux build (TOOLS, the comma-separated programs bin/
# must hold, the plug-in, the scenarios and the documents), moved away from
# where it was installed, and that the README and CHANGELOG.md name the
# version built. With VEXLOR_WINDOWS_OPTIONAL=1 (a build configured with
# -DVEXLOR_BUILD_WINDOWS=OFF) a missing windows build skips (status 77).
set -euo pipefail
tree_kind=$1
shift

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# Every file of a tree, relative to it, sorted.
listing() { (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }

windows_tree() {
  local cmake=$1 windows_build=$2 version=$3
  if [ ! -f "$windows_build/src/VexlorV1.asi" ] && [ "${VEXLOR_WINDOWS_OPTIONAL:-}" = 1 ]; then
    echo "SKIP: VexlorV1.asi is missing ($windows_build/src/VexlorV1.asi): this build was configured with -DVEXLOR_BUILD_WINDOWS=OFF"
    exit 77
  fi
  # Exactly the two files that go into the game's folder.
  "$cmake" --install "$windows_build" --prefix "$scratch/windows" >/dev/null
  local expected
  expected=$(printf '%s\n' INSTALL.txt VexlorV1.asi)
  [ "$(listing "$scratch/windows")" = "$expected" ] ||
    fail "windows tree holds $(listing "$scratch/windows" | tr '\n' ' '), not INSTALL.txt and VexlorV1.asi"
  cmp -s "$scratch/windows/VexlorV1.asi" "$windows_build/src/VexlorV1.asi" || fail "installed VexlorV1.asi differs from the build's"
  local text=$scratch/windows/INSTALL.txt
  if [ -f "$text" ]; then
    head -n 1 "$text" | grep -q "^VexlorV1 $version " || fail "INSTALL.txt does not begin with 'VexlorV1 $version': $(head -n 1 "$text")"
    [ "$(grep -c $'\r$' "$text")" = "$(wc -l <"$text")" ] || fail "INSTALL.txt has lines without Windows line ends"
    ! grep -q '@[A-Z_]*@' "$text" || fail "INSTALL.txt has a placeholder left: $(grep -o '@[A-Z_]*@' "$text" | head -n 1)"
  fi
  [ "$failed" = 0 ] && echo "the windows tree holds VexlorV1.asi and INSTALL.txt"
}

linux_tree() {
  local cmake=$1 linux_build=$2 source=$3 version=$4 tools
  IFS=',' read -r -a tools <<<"$5"
  # Moved away from where it was installed: the tools must find the
  # installed plug-in and files, not those of the build or source folder.
  "$cmake" --install "$linux_build" --prefix "$scratch/linux" >/dev/null
  mv "$scratch/linux" "$scratch/moved"
  local tree=$scratch/moved tool
  for tool in "${tools[@]}"; do
    [ -x "$tree/bin/$tool" ] || fail "bin/$tool is missing or not executable"
  done
  [ -f "$tree/lib/VexlorV1/VexlorV1.so" ] || fail "lib/VexlorV1/VexlorV1.so is missing"

  # Every scenario and document of the source, in share/VexlorV1.
  local share=$tree/share/VexlorV1
  [ "$(listing "$share/scenarios" 2>/dev/null)" = "$(listing "$source/scenarios")" ] ||
    fail "share/VexlorV1/scenarios does not hold the scenarios of $source/scenarios: $(listing "$share/scenarios" 2>/dev/null | tr '\n' ' ')"
  [ "$(listing "$share/docs" 2>/dev/null)" = "$(listing "$source/docs" | grep -vx players-install.txt)" ] ||
    fail "share/VexlorV1/docs does not hold the documents of $source/docs: $(listing "$share/docs" 2>/dev/null | tr '\n' ' ')"
  for f in README.md CHANGELOG.md; do
    cmp -s "$share/$f" "$source/$f" || fail "share/VexlorV1/$f is missing or differs from the source's"
  done

  if [ -x "$tree/bin/menu-sim" ]; then
    local reported helped
    reported=$(env -u VEXLOR_PLUGIN "$tree/bin/menu-sim" --version) || fail "menu-sim --version failed"
    grep -qx "menu-sim (VexlorV1) $version" <<<"$reported" || fail "menu-sim --version: $reported"
    grep -qx "plug-in: $tree/lib/VexlorV1/VexlorV1.so" <<<"$reported" ||
      fail "the installed menu-sim would not load the installed plug-in: $reported"
    helped=$("$tree/bin/menu-sim" --help) || fail "menu-sim --help failed"
    grep -q "^Scenarios to run: $share/scenarios " <<<"$helped" ||
      fail "the installed menu-sim --help does not name $share/scenarios: $(grep -i '^scenarios\|^documents' <<<"$helped")"
    grep -q "^Documents: $share/docs " <<<"$helped" || fail "the installed menu-sim --help does not name $share/docs"
    # The installed demo runs from the installed tree alone.
    if env -u VEXLOR_PLUGIN "$tree/bin/menu-sim" "$share/scenarios/demo.txt" --trace "$scratch/demo.jsonl" >"$scratch/demo.out" 2>&1; then
      if [ -x "$tree/bin/trace-diff" ]; then
        "$tree/bin/trace-diff" "$scratch/demo.jsonl" "$scratch/demo.jsonl" >/dev/null || fail "installed trace-diff finds a trace unlike itself"
      fi
    else
      fail "the installed menu-sim did not run the installed demo: $(tail -n 3 "$scratch/demo.out")"
    fi
  fi

  # The version players read about is the one built.
  grep -q "VexlorV1-$version.zip" "$source/README.md" || fail "README.md does not name dist/VexlorV1-$version.zip"
  grep -qx "## $version" "$source/CHANGELOG.md" || fail "CHANGELOG.md has no entry '## $version'"
  [ "$failed" = 0 ] && echo "the linux tree holds ${tools[*]}, the Linux plug-in and share/VexlorV1's scenarios and documents"
}

case "$tree_kind" in
  windows) windows_tree "$@" ;;
  linux) linux_tree "$@" ;;
  *) echo "usage: install_trees.sh windows|linux ..." >&2; exit 2 ;;
esac
exit "$failed"
