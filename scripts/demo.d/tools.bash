# Sourced by scripts/demo.sh and the scripts beside this file, from the source
# folder. They take every program and file they need from a build through
# demo_tool, which hands out only what the build presets linux-demo and
# windows-demo of CMakePresets.json build. Those two lists are all that
# ./scripts/demo.sh builds, so a script that needs something else stops and
# says where to add it, rather than running whatever an earlier, fuller build
# left in the build folder (or failing on a fresh clone only).

# demo_read_preset PLATFORM: sets demo_dir to the build folder of the build
# preset PLATFORM-demo (linux, windows) and demo_targets to its targets.
demo_read_preset() {
  local lines
  lines=$(cmake -DPRESET="$1-demo" -P scripts/demo.d/preset.cmake) || return 1
  demo_dir=$(head -n 1 <<<"$lines")
  mapfile -t demo_targets < <(tail -n +2 <<<"$lines")
}

# demo_build_dir PLATFORM [BUILD_DIR]: BUILD_DIR when given, else the build
# folder of the PLATFORM-demo preset.
demo_build_dir() {
  if [ -n "${2:-}" ]; then
    echo "$2"
  else
    demo_read_preset "$1" && echo "$demo_dir"
  fi
}

# demo_tool PLATFORM TARGET [BUILD_DIR]: the file TARGET builds, in BUILD_DIR
# (default: the preset's build folder), after building the PLATFORM-demo
# preset's targets there, which after ./scripts/demo.sh's own build finds
# nothing to do. Fails, saying why, when TARGET is not one of those targets.
demo_tool() {
  local platform=$1 target=$2 dir t listed=0 log file
  demo_read_preset "$platform" || return 1
  dir=${3:-$demo_dir}
  for t in "${demo_targets[@]}"; do
    [ "$t" = "$target" ] && listed=1
  done
  if [ "$listed" = 0 ]; then
    echo "demo: ${BASH_SOURCE[1]} uses $target, which ./scripts/demo.sh does not build;" \
         "add it to the targets of the build preset $platform-demo in CMakePresets.json" >&2
    return 1
  fi
  if [ ! -f "$dir/build.ninja" ] && [ "$dir" = "$demo_dir" ]; then
    echo "demo: $dir is not configured; ./scripts/demo.sh configures and builds it" \
         "(or: cmake --preset $platform && cmake --build --preset $platform-demo)" >&2
    return 1
  elif [ ! -f "$dir/build.ninja" ]; then
    echo "demo: $dir is not configured; configure it with its preset first" >&2
    return 1
  fi
  if ! log=$(cmake --build "$dir" --target "${demo_targets[@]}" -- --quiet 2>&1); then
    printf '%s\n' "$log" >&2
    echo "demo: building ${demo_targets[*]} in $dir failed" >&2
    return 1
  fi
  grep -vx -e 'ninja: no work to do.' -e '' <<<"$log" >&2 || true
  # The target's own name stands for the file it makes in Ninja's graph.
  file=$(ninja -C "$dir" -t query "$target" | sed -n '/^  input: phony$/{n;s/^ *//;p}')
  if [ -z "$file" ] || [ ! -f "$dir/$file" ]; then
    echo "demo: the target $target made no file in $dir" >&2
    return 1
  fi
  echo "$dir/$file"
}

# demo_check_paths: fails when the demo's scripts name a path in one of the
# demo's build folders outside a comment: such a program would be run as an
# earlier build left it, whether or not the demo builds it.
demo_check_paths() {
  local dirs=() platform found
  for platform in linux windows; do
    demo_read_preset "$platform" || return 1
    dirs+=("$demo_dir")
  done
  if found=$(grep -nE "^[^#]*($(IFS='|'; echo "${dirs[*]}"))/" scripts/demo.sh scripts/demo.d/*.sh); then
    echo "demo: these lines name a path in a build folder; take the file from demo_tool" \
         "(scripts/demo.d/tools.bash) so that the demo builds it:" >&2
    echo "$found" >&2
    return 1
  fi
}
