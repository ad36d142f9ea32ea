#!/usr/bin/env bash
# Installs what building, running and testing need: Debian packages through
# apt-get, and for the tests the npm packages of the folders below, each with
# npm ci from its package-lock.json. Safe to run again: it asks apt-get only
# for what is missing, and npm only when a folder's pinned versions changed.
#
#   ./scripts/setup.sh [demo|test|web|all]   (default: all: the demo, the
#                                             tests and the preview)
#
# demo.sh asks for what the demo needs, test.sh for what the tests need,
# web.sh for what the page needs, so
# a package that only one of them uses never stops the other. As root it
# installs; as a user it uses sudo when sudo may be used here (without a
# password, or with one typed at a terminal). Otherwise it installs nothing
# and prints one line that installs everything both commands need, for an
# administrator to run. VEXLOR_SKIP_SETUP=1 skips it all, for those who
# manage their packages themselves.
#
# It prints a line for each step, what it installs and why, with the size
# apt-get gives for the download and the disk; apt-get's and npm's own
# output goes to build/setup.log (VEXLOR_SETUP_LOG names another file).
set -euo pipefail

if [ "${VEXLOR_SKIP_SETUP:-}" = 1 ]; then
  exit 0
fi

command=${1:-all}
case "$command" in
  demo | test | web | all) ;;
  *) echo "usage: setup.sh [demo|test|web|all]" >&2; exit 2 ;;
esac

here=$(cd "$(dirname "$0")/.." && pwd)

# The package groups, one to a line: group NAME FOR WHY PACKAGE...
# FOR is the commands that need it ("demo test web", "demo", "test", ...); WHY is
# what it is and what it is for, as setup prints it.
group_names=() group_for=() group_why=() group_packages=()
group() {
  group_names+=("$1") group_for+=("$2") group_why+=("$3")
  shift 3
  group_packages+=("$*")
}
group build     "demo test web" "CMake, Ninja, g++ and pkg-config, to configure and compile" \
  cmake ninja-build g++ pkg-config
group gtest     "demo test" "GoogleTest, GoogleMock and Google Benchmark, which the build configures" \
  libgtest-dev libgmock-dev libbenchmark-dev
group windows   "demo test" "MinGW-w64, to build the .asi, and Wine, to run it" \
  g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 wine wine64
group fuzz      "demo test" "clang with libFuzzer and the sanitizers' runtimes" \
  clang libclang-rt-14-dev
group simulator "demo test" "Cairo (pictures), SDL2 (the preview's window), giflib (animations), nlohmann-json (trace-diff), Boost.Context (the script's fiber)" \
  libcairo2-dev libsdl2-dev libgif-dev nlohmann-json3-dev libboost-context-dev
group display   "demo test" "Xvfb, xauth and xdotool, for the preview in a virtual display and its tests" \
  xvfb xauth xdotool
group fonts     "demo test web" "the fonts the pictures are drawn with" \
  fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 fonts-freefont-ttf fonts-urw-base35
group zip       "demo"      "zip, to pack the players' zip" \
  zip
group web       "test web"  "emscripten, for the page's WebAssembly build, and python3, for scripts/web.sh's static server" \
  emscripten python3
group browser   "test"      "Chromium, for the page's browser test" \
  chromium
group debugging "test"      "valgrind (instruction counts), gdb (the stacks of a test past its deadline), git (the clean-checkout test)" \
  valgrind gdb git
# Node.js from elsewhere (a node and npm already on PATH) is used as it is:
# Debian's nodejs and npm packages would conflict with it.
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  group node    "test"      "Node.js and npm, for the npm packages below" \
    nodejs npm
fi

# The npm folders, one to a line: npm_folder FOR FOLDER WHY. Each is
# installed with npm ci from FOLDER/package-lock.json into its node_modules
# (which git ignores); the lock file copied into node_modules marks the
# install, so a changed pin installs again.
npm_for=() npm_folders=() npm_why=()
npm_folder() { npm_for+=("$1") npm_folders+=("$2") npm_why+=("$3"); }
npm_folder test tools/workflow-check "the workflow checker and a YAML parser, for the workflow test"
npm_folder test tests/web "puppeteer-core, pixelmatch and pngjs, for the page's browser test"

wanted() {  # FOR: whether a group or folder for FOR is part of this command
  [ "$command" = all ] || [[ " $1 " == *" $command "* ]]
}

is_installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

# The packages of $@ that are not installed.
missing_of() {
  local p
  for p in "$@"; do
    is_installed "$p" || echo "$p"
  done
}

# What this command misses: the groups (their indices) and their packages.
missing=() missing_groups=()
for i in "${!group_names[@]}"; do
  wanted "${group_for[$i]}" || continue
  mapfile -t lacking < <(missing_of ${group_packages[$i]})
  if [ ${#lacking[@]} -gt 0 ]; then
    missing+=("${lacking[@]}")
    missing_groups+=("$i")
  fi
done

# The npm folders of this command whose install is not that of their pins.
stale_folders=()
for i in "${!npm_folders[@]}"; do
  wanted "${npm_for[$i]}" || continue
  folder=$here/${npm_folders[$i]}
  [ -f "$folder/package-lock.json" ] || continue
  cmp -s "$folder/package-lock.json" "$folder/node_modules/.installed-package-lock.json" || stale_folders+=("$i")
done

[ ${#missing[@]} -gt 0 ] || [ ${#stale_folders[@]} -gt 0 ] || exit 0

case "$command" in
  demo) for_what="./scripts/demo.sh" ;;
  test) for_what="./scripts/test.sh" ;;
  web) for_what="./scripts/web.sh" ;;
  all) for_what="the demo, the tests and the preview" ;;
esac

# size BYTES: in the units apt-get uses.
size() {
  awk -v b="$1" 'BEGIN { if (b >= 1e9) printf "%.1f GB", b / 1e9; else printf "%d MB", (b + 5e5) / 1e6 }'
}

# What installing $@ brings, as apt-get would do it (a simulation, which
# any user may run): "N packages, about X to download and Y on disk", or
# nothing when apt-get cannot tell (package lists not yet fetched).
install_size() {
  local brought totals
  brought=$(LC_ALL=C apt-get -s install --no-install-recommends "$@" 2>/dev/null | awk '/^Inst /{ print $2 }') || return 0
  [ -n "$brought" ] || return 0
  # shellcheck disable=SC2086  # one package name a word
  totals=$(LC_ALL=C apt-cache show --no-all-versions $brought 2>/dev/null |
    awk '/^Size: /{ d += $2 } /^Installed-Size: /{ i += $2 * 1024 } END { if (d > 0) print d, i }') || return 0
  [ -n "$totals" ] || return 0
  echo "$(wc -w <<<"$brought") Debian packages with what they need, about $(size "${totals% *}") to download" \
       "and $(size "${totals#* }") on disk"
}

# The groups missed, a line each, with their missing packages.
say_groups() {
  local i p lacking
  for i in "${missing_groups[@]}"; do
    lacking=()
    for p in ${group_packages[$i]}; do
      is_installed "$p" || lacking+=("$p")
    done
    echo "setup: - ${group_why[$i]}: ${lacking[*]}"
  done
}

# Nothing can be installed from here: say why, and give one line that
# installs what both the demo and the tests need, so that the administrator
# who runs it is not asked again by the other command.
cannot_install() {
  local everything=() i sizes
  for i in "${!group_names[@]}"; do
    mapfile -t -O "${#everything[@]}" everything < <(missing_of ${group_packages[$i]})
  done
  sizes=$(install_size "${everything[@]}")
  {
    echo "setup: for ${for_what}, this machine lacks Debian packages:"
    say_groups
    echo "setup: they cannot be installed from here: $1."
    echo "setup: an administrator can install them, with all else that ./scripts/demo.sh and ./scripts/test.sh need${sizes:+ ($sizes)}, as root with this one line:"
    echo "    apt-get update && apt-get install --no-install-recommends ${everything[*]}"
    if [ "$2" = sudo ]; then
      echo "setup: (or with sudo before each apt-get), or by running, in $here:"
      echo "    sudo ./scripts/setup.sh"
    fi
    echo "setup: if you manage the packages yourself, set VEXLOR_SKIP_SETUP=1 to skip this check."
  } >&2
  exit 1
}

sudo_cmd=()
if [ ${#missing[@]} -gt 0 ]; then
  command -v apt-get >/dev/null 2>&1 || cannot_install "apt-get is not available (this is not a Debian system)" sudo
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || cannot_install "you are not root and sudo is not installed" root
    # sudo -n never asks: it succeeds when no password is needed. Otherwise it
    # says "a password is required" also to a user whom it would turn away
    # after the password ("not in the sudoers file"); on Debian the users who
    # may use it are those of the sudo group (admin or wheel elsewhere).
    if ! answer=$(sudo -n true 2>&1); then
      grep -q "password is required" <<<"$answer" ||
        cannot_install "you are not root and may not use sudo on this machine ($answer)" sudo
      sudoer=false
      for g in $(id -nG); do
        case $g in sudo | admin | wheel) sudoer=true ;; esac
      done
      $sudoer || cannot_install "you are not root and not in the sudo group, so sudo would turn you away" sudo
      [ -t 0 ] || cannot_install "sudo needs your password and there is no terminal to type it" sudo
      # The password is asked for once, here; refused, nothing is half done.
      echo "setup: apt-get needs sudo for ${missing[*]}:"
      sudo -v || cannot_install "sudo did not accept the password" sudo
    fi
    sudo_cmd=(sudo)
  fi
fi

# Run for a user through sudo, the files it makes stay that user's.
as_user=()
if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
  as_user=(sudo -u "$SUDO_USER" -H)
fi

log=${VEXLOR_SETUP_LOG:-$here/build/setup.log}
"${as_user[@]}" mkdir -p "$(dirname "$log")"
"${as_user[@]}" cp /dev/null "$log"
started=$SECONDS
echo "setup: installing, for ${for_what}, what this machine lacks (apt-get's and npm's own output: $log)"

# step WHAT COMMAND...: runs COMMAND with its output in the log; on failure
# shows the end of the log and stops.
step() {
  local what=$1
  shift
  if ! "$@" >>"$log" 2>&1; then
    echo "setup: $what failed; the end of $log:" >&2
    tail -n 20 "$log" | sed 's/^/    /' >&2
    exit 1
  fi
}

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: - the package lists of Debian's archive (apt-get update)"
  # Through env: sudo does not pass the caller's environment on.
  step "apt-get update" "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
  say_groups
  sizes=$(install_size "${missing[@]}")
  echo "setup: - in all: ${sizes:-${#missing[@]} Debian packages and what they need}"
  step "apt-get install" "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}"
fi

for i in "${stale_folders[@]}"; do
  folder=$here/${npm_folders[$i]}
  printf 'setup: - %s: npm ci in %s (the versions of its package-lock.json)' "${npm_why[$i]}" "${npm_folders[$i]}"
  if ! "${as_user[@]}" npm ci --prefix "$folder" --no-audit --no-fund >>"$log" 2>&1; then
    echo
    echo "setup: npm ci in ${npm_folders[$i]} failed (npm must reach its registry); the end of $log:" >&2
    tail -n 20 "$log" | sed 's/^/    /' >&2
    exit 1
  fi
  "${as_user[@]}" cp "$folder/package-lock.json" "$folder/node_modules/.installed-package-lock.json"
  echo ", $(du -sm "$folder/node_modules" | cut -f1) MB"
done
echo "setup: done in $((SECONDS - started)) s"
