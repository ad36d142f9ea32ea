#!/usr/bin/env bash
# commands_test.sh SOURCE_DIR CMAKE
# The README's two commands on a machine without the build tools: in a copy
# of scripts/ and CMakePresets.json, with a PATH that holds no cmake, ninja
# or compiler, each command must run setup.sh before anything that needs
# what setup installs, and then go on to build. apt-get, apt-cache and
# dpkg-query are stand-ins (and id, which says root): apt-get's install
# "installs" a cmake, ninja, node and npm that record each call (cmake reads
# scripts with the real CMAKE, and stops at the first configure or build,
# which is as far as this test goes).
set -uo pipefail
source_dir=$1
real_cmake=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

bin=$work/bin         # the machine's tools, less the build's
installed=$work/usr   # where apt-get puts what it installs; on PATH, empty at first
mkdir -p "$bin" "$installed"
for tool in bash awk basename cat chmod cmp cp cut date dirname du env grep head mkdir mktemp nproc rm sed sort tail tr wc; do
  ln -s "$(type -P "$tool")" "$bin/$tool"
done
cat >"$bin/dpkg-query" <<'SH'
#!/bin/bash
# Installed: what apt-get has installed here.
grep -qxF -- "${!#}" "$STAND_IN_DIR/dpkg-installed" 2>/dev/null && printf 'install ok installed'
exit 0
SH
cat >"$bin/apt-cache" <<'SH'
#!/bin/bash
exit 0
SH
cat >"$bin/id" <<'SH'
#!/bin/bash
[ "$1" = -nG ] && echo root || echo 0
SH
cat >"$bin/apt-get" <<'SH'
#!/bin/bash
echo "apt-get $*" >>"$STAND_IN_DIR/calls"
[[ " $* " == *" -s "* ]] && exit 0
if [[ " $* " == *" install "* ]]; then
  for p in "$@"; do echo "$p" >>"$STAND_IN_DIR/dpkg-installed"; done
  for tool in cmake ninja node npm; do
    [[ " $* " == *" $tool"* ]] || [[ $tool == node && " $* " == *" nodejs "* ]] || continue
    printf '#!/bin/bash\necho "%s $*" >>"$STAND_IN_DIR/calls"\n' "$tool" >"$STAND_IN_DIR/usr/$tool"
    if [ "$tool" = npm ]; then
      echo '[ "$1" = ci ] && mkdir -p "$3/node_modules"' >>"$STAND_IN_DIR/usr/npm"
    elif [ "$tool" = cmake ]; then
      cat >>"$STAND_IN_DIR/usr/cmake" <<EOF
[ "\$1" = -P ] || [ "\${1#-D}" != "\$1" ] && exec "$STAND_IN_REAL_CMAKE" "\$@"
echo "the stand-in cmake: the build stops here" >&2
exit 97
EOF
    fi
    chmod +x "$STAND_IN_DIR/usr/$tool"
  done
fi
exit 0
SH
chmod +x "$bin/dpkg-query" "$bin/apt-cache" "$bin/apt-get" "$bin/id"

for command in demo test; do
  tree=$work/tree-$command
  mkdir -p "$tree"
  cp -r "$source_dir/scripts" "$source_dir/CMakePresets.json" "$tree/"
  rm -f "$work/calls" "$work/dpkg-installed" "$installed"/*
  out=$(cd "$tree" && env -i PATH="$installed:$bin" HOME="$work" STAND_IN_DIR="$work" STAND_IN_REAL_CMAKE="$real_cmake" \
        /bin/bash "./scripts/$command.sh" </dev/null 2>&1)
  status=$?
  calls=$(cat "$work/calls" 2>/dev/null)
  first_install=$(grep -n '^apt-get install ' <<<"$calls" | head -n 1 | cut -d: -f1)
  first_cmake=$(grep -n '^cmake ' <<<"$calls" | head -n 1 | cut -d: -f1)
  if [ -z "$first_install" ]; then
    fail "./scripts/$command.sh did not install the build tools first: $out"
  elif ! sed -n "${first_install}p" <<<"$calls" | grep -qw cmake; then
    fail "./scripts/$command.sh's setup did not install cmake: $calls"
  fi
  grep -q 'command not found' <<<"$out" && fail "./scripts/$command.sh ran a tool before setup installed it: $out"
  # Gone on: past the setup to the build, where the stand-in stops it.
  [ "$status" = 97 ] && [ -n "$first_cmake" ] && [ "${first_install:-0}" -lt "$first_cmake" ] ||
    fail "./scripts/$command.sh did not go on from setup to the build (status $status): $out
calls: $calls"
done

[ "$failed" = 0 ] && echo "both commands run setup first, then build"
exit "$failed"
