#!/usr/bin/env bash
# Installs what building, running and testing need: Debian packages through
# apt-get, and for the tests the workflow checker from the npm registry.
# Safe to run again: it asks apt-get only for what is missing, and npm only
# when the checker's pinned versions changed.
#
#   ./scripts/setup.sh [demo|test|web|all]   (default: all)
#
# The package groups:
#   build       CMake, Ninja, g++, pkg-config
#   tests       GoogleTest, GoogleMock, Google Benchmark
#   windows     MinGW-w64 (the .asi) and Wine (to run it)
#   fuzz        clang with its libFuzzer and sanitizer runtimes
#   simulator   Cairo (pictures), SDL2 (the preview window), giflib (animations), nlohmann-json (trace-diff)
#   display     Xvfb, xauth and xdotool (the preview's tests in a virtual display)
#   fonts       the fonts the pictures use
#   demo only   zip (the player zip)
#   tests only  valgrind (instruction counts), gdb (the stacks of a test past its deadline), git
#               (the clean-checkout test), and Node.js with npm (the workflow checker, the page's
#               test) unless node and npm are already there
#   web         emscripten (the page's WebAssembly build), chromium (the page's test) and python3
#               (scripts/web.sh's static server): for the tests and scripts/web.sh
#
# For the tests it also installs the page's browser test (tests/web: puppeteer-core,
# pixelmatch, pngjs) from the npm registry, pinned in its package-lock.json.
#
# demo.sh asks for what the demo needs, test.sh for what the tests need, so
# a package that only one of them uses never stops the other. As root it
# installs; as a user it uses sudo when sudo may be used here (without a
# password, or with one typed at a terminal). Otherwise it installs nothing
# and prints one line that installs everything both commands need, for an
# administrator to run. VEXLOR_SKIP_SETUP=1 skips it all, for those who
# manage their packages themselves.
set -euo pipefail

if [ "${VEXLOR_SKIP_SETUP:-}" = 1 ]; then
  exit 0
fi

common=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 wine wine64
  clang libclang-rt-14-dev
  libcairo2-dev libsdl2-dev libgif-dev nlohmann-json3-dev
  libboost-context-dev  # the simulated game's script fiber (Boost.Context)
  xvfb xauth xdotool
  fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 fonts-freefont-ttf fonts-urw-base35
)
demo_only=(zip)
web_only=(emscripten chromium python3)
test_only=(valgrind gdb git "${web_only[@]}")
# Node.js from elsewhere (a node and npm already on PATH) is used as it is:
# Debian's nodejs and npm packages would conflict with it.
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  test_only+=(nodejs npm)
fi

group=${1:-all}
case "$group" in
  demo) packages=("${common[@]}" "${demo_only[@]}") ;;
  test) packages=("${common[@]}" "${test_only[@]}") ;;
  web) packages=("${common[@]}" "${web_only[@]}") ;;
  all) packages=("${common[@]}" "${demo_only[@]}" "${test_only[@]}") ;;
  *) echo "usage: setup.sh [demo|test|web|all]" >&2; exit 2 ;;
esac

here=$(cd "$(dirname "$0")/.." && pwd)

is_installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

# The packages of $@ that are not installed.
missing_of() {
  local p
  for p in "$@"; do
    is_installed "$p" || echo "$p"
  done
}

# The workflow checker the tests run (tools/workflow-check), installed with
# npm ci from its package-lock.json into its node_modules, which git
# ignores. The lock file copied into node_modules marks the install, so a
# changed pin installs again.
# The page's browser test (tests/web) is installed the same way.
install_checker() {
  install_npm_folder tools/workflow-check action-validator "the workflow checker"
  install_npm_folder tests/web "" "the page's browser test"
}
# install_npm_folder FOLDER PROGRAM WHAT: npm ci in FOLDER unless its
# node_modules (with .bin/PROGRAM, when named) holds its lock file's pins.
install_npm_folder() {
  local checker=$here/$1 program=$2 what=$3
  local checker_stamp=$checker/node_modules/.installed-package-lock.json
  [ "$group" = test ] || [ "$group" = all ] || return 0
  [ -f "$checker/package-lock.json" ] || return 0
  if { [ -z "$program" ] || [ -x "$checker/node_modules/.bin/$program" ]; } &&
    cmp -s "$checker/package-lock.json" "$checker_stamp"; then
    return 0
  fi
  echo "setup: installing $what (npm ci in $1)"
  # Run for a user through sudo, the files stay that user's.
  local as_user=()
  if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
    as_user=(sudo -u "$SUDO_USER" -H)
  fi
  if ! "${as_user[@]}" npm ci --prefix "$checker" --no-audit --no-fund --loglevel=error; then
    echo "setup: npm ci in $1 failed; the tests need $what (npm must reach its registry)." >&2
    exit 1
  fi
  "${as_user[@]}" cp "$checker/package-lock.json" "$checker_stamp"
}

mapfile -t missing < <(missing_of "${packages[@]}")
if [ ${#missing[@]} -eq 0 ]; then
  install_checker
  exit 0
fi

# Nothing can be installed from here: say why, and give one line that
# installs what both the demo and the tests need, so that the administrator
# who runs it is not asked again by the other command.
cannot_install() {
  local everything
  mapfile -t everything < <(missing_of "${common[@]}" "${demo_only[@]}" "${test_only[@]}")
  {
    echo "setup: these Debian packages are missing: ${missing[*]}"
    echo "setup: they cannot be installed from here: $1."
    echo "setup: an administrator can install them, with all else that ./scripts/demo.sh and ./scripts/test.sh need, as root with this one line:"
    echo "    apt-get update && apt-get install --no-install-recommends ${everything[*]}"
    echo "setup: (or with sudo before each apt-get), or by running, in $here:"
    echo "    sudo ./scripts/setup.sh"
    echo "setup: if you manage the packages yourself, set VEXLOR_SKIP_SETUP=1 to skip this check."
  } >&2
  exit 1
}

command -v apt-get >/dev/null 2>&1 || cannot_install "apt-get is not available (this is not a Debian system)"

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || cannot_install "you are not root and sudo is not installed"
  # sudo -n never asks: it succeeds when no password is needed. Otherwise it
  # says "a password is required" also to a user whom it would turn away
  # after the password ("not in the sudoers file"); on Debian the users who
  # may use it are those of the sudo group (admin or wheel elsewhere).
  if ! answer=$(sudo -n true 2>&1); then
    grep -q "password is required" <<<"$answer" ||
      cannot_install "you are not root and may not use sudo on this machine ($answer)"
    sudoer=false
    for g in $(id -nG); do
      case $g in sudo | admin | wheel) sudoer=true ;; esac
    done
    $sudoer || cannot_install "you are not root and not in the sudo group, so sudo would turn you away"
    [ -t 0 ] || cannot_install "sudo needs your password and there is no terminal to type it"
    # The password is asked for once, here; refused, nothing is half done.
    echo "setup: installing ${missing[*]} needs sudo:"
    sudo -v || cannot_install "sudo did not accept the password"
  fi
  sudo_cmd=(sudo)
fi

echo "setup: installing ${missing[*]}"
# Through env: sudo does not pass the caller's environment on.
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
install_checker
