#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Safe to run again: it asks apt-get only for what is missing.
#
#   ./scripts/setup.sh [demo|test|all]   (default: all)
#
# demo.sh asks for what the demo needs, test.sh for what the tests need, so
# a package that only one of them uses (zip for the player zip, valgrind for
# the instruction counts, gdb for the stacks of a test that hangs) never
# stops the other. As root it installs; as a
# user it uses sudo when sudo may be used here (without a password, or with
# one typed at a terminal). Otherwise it installs nothing and says exactly
# what to run and by whom. VEXLOR_SKIP_SETUP=1 skips it all, for those who
# manage their packages themselves.
set -euo pipefail

if [ "${VEXLOR_SKIP_SETUP:-}" = 1 ]; then
  exit 0
fi

common=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64
  wine wine64
  clang libclang-rt-14-dev
  libcairo2-dev libsdl2-dev libgif-dev nlohmann-json3-dev
  xvfb xauth xdotool
  fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 fonts-freefont-ttf fonts-urw-base35
)
demo_only=(zip)
test_only=(valgrind gdb)

group=${1:-all}
case "$group" in
  demo) packages=("${common[@]}" "${demo_only[@]}") ;;
  test) packages=("${common[@]}" "${test_only[@]}") ;;
  all) packages=("${common[@]}" "${demo_only[@]}" "${test_only[@]}") ;;
  *) echo "usage: setup.sh [demo|test|all]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

install_line="apt-get install --no-install-recommends ${missing[*]}"
here=$(cd "$(dirname "$0")/.." && pwd)

# Nothing can be installed from here: say why, what is missing, and the
# commands that would install it.
cannot_install() {
  {
    echo "setup: these Debian packages are missing: ${missing[*]}"
    echo "setup: they cannot be installed from here: $1."
    echo "setup: an administrator can install them with this one line (as root, or with sudo in front):"
    echo "    $install_line"
    echo "setup: or by running, in $here:"
    echo "    sudo ./scripts/setup.sh $group"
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
  fi
  sudo_cmd=(sudo)
fi

echo "setup: installing ${missing[*]}"
# Through env: sudo does not pass the caller's environment on.
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
