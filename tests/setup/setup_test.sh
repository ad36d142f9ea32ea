#!/usr/bin/env bash
# setup_test.sh SETUP_SH
# Runs a copy of setup.sh in a scratch tree against stand-ins: dpkg-query
# reports every package but those in FAKE_MISSING as installed, id gives
# FAKE_UID and FAKE_GROUPS, sudo behaves as FAKE_SUDO says (absent; nopass;
# password: wants one and there is none to give; denied: refuses at once;
# unlisted: wants a password from a user it would then turn away, as
# Debian's sudo does; wrongpass and goodpass: asks for it at a terminal and
# refuses or takes it), node and npm are there or not (FAKE_NODE), and
# apt-get, sudo and npm write what they were asked to a log instead of
# doing it (apt-get's install of npm brings the node and npm stand-ins, npm
# ci the checker, or fails with FAKE_NPM=fails); apt-get's simulation and
# apt-cache answer sizes. PATH holds only the stand-ins and the few real
# tools setup.sh uses. Besides each case's own checks: "installing" said at
# most once, apt-get's and npm's output in the log setup names and not on
# the terminal, and sudo suggested only where there is one.
set -uo pipefail
setup=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

node_stand_ins() {  # $1: folder
  printf '#!/bin/bash\necho v18.19.0\n' >"$1/node"
  cat >"$1/npm" <<'SH'
#!/bin/bash
echo "npm $*" >>"$FAKE_LOG"
echo "added 3 packages"
[ "${FAKE_NPM:-}" = fails ] && { echo "npm ERR! network" >&2; exit 1; }
[ "$1" = ci ] && [ "$2" = --prefix ] && mkdir -p "$3/node_modules/.bin" && : >"$3/node_modules/.bin/action-validator" &&
  chmod +x "$3/node_modules/.bin/action-validator"
exit 0
SH
  chmod +x "$1/node" "$1/npm"
}

stand_ins() {  # $1: folder
  mkdir -p "$1"
  for tool in grep dirname env cat true cmp cp mkdir chmod awk wc tail sed du cut; do ln -s "$(type -P "$tool")" "$1/$tool"; done
  cat >"$1/dpkg-query" <<'SH'
#!/bin/bash
for p in $FAKE_MISSING; do [ "$p" = "${!#}" ] && exit 1; done
printf 'install ok installed'
SH
  cat >"$1/id" <<'SH'
#!/bin/bash
if [ "$1" = -nG ]; then echo "$FAKE_GROUPS"; else echo "$FAKE_UID"; fi
SH
  # A simulation (-s) is not logged: it lists what would be installed, a
  # package for each named and one that they need, for the sizes.
  cat >"$1/apt-get" <<SH
#!/bin/bash
if [ "\$1" = -s ]; then
  for p in "\$@"; do [ "\${p#-}" = "\$p" ] && [ "\$p" != install ] && echo "Inst \$p (1.0 Debian:12 [amd64])"; done
  echo "Inst libneeded (1.0 Debian:12 [amd64])"
  exit 0
fi
echo "apt-get \$*" >>"\$FAKE_LOG"
echo "Unpacking what apt-get was asked for"
case " \$* " in *" install "*" npm "*) source "$work/node_stand_ins.sh"; node_stand_ins "$1" ;; esac
exit 0
SH
  cat >"$1/apt-cache" <<'SH'
#!/bin/bash
shift 2
for p in "$@"; do printf 'Package: %s\nSize: 1500000\nInstalled-Size: 2000\n\n' "$p"; done
SH
  if [ "$FAKE_SUDO" != absent ]; then
    cat >"$1/sudo" <<'SH'
#!/bin/bash
echo "sudo $*" >>"$FAKE_LOG"
nonint=false
while [ "${1#-}" != "$1" ]; do
  case "$1" in
    -n) nonint=true; shift ;;
    -v) case "$FAKE_SUDO" in
          goodpass) echo "asked for the password at a terminal, took it" >>"$FAKE_LOG"; exit 0 ;;
          wrongpass) echo "sudo: 3 incorrect password attempts" >&2; exit 1 ;;
          *) echo "asked for a password" >>"$FAKE_LOG"; exit 1 ;;
        esac ;;
    -u) shift 2 ;;
    -H) shift ;;
    *) exit 64 ;;
  esac
done
case "$FAKE_SUDO" in
  nopass) exec "$@" ;;
  denied) echo "Sorry, user someone may not run sudo on this machine." >&2; exit 1 ;;
  *) $nonint && { echo "sudo: a password is required" >&2; exit 1; }
     [ "$FAKE_SUDO" = goodpass ] && exec "$@"
     echo "asked for a password" >>"$FAKE_LOG"; exit 1 ;;
esac
SH
    chmod +x "$1/sudo"
  fi
  chmod +x "$1/dpkg-query" "$1/id" "$1/apt-get" "$1/apt-cache"
  [ "$FAKE_NODE" = no ] || node_stand_ins "$1"
}
declare -f node_stand_ins >"$work/node_stand_ins.sh"

# A scratch tree: setup.sh and the checker's pins, with the checker as the
# case says (none installed, current, or installed from an older lock).
tree_for() {  # $1: folder, $2: none|current|stale
  mkdir -p "$1/scripts" "$1/tools/workflow-check"
  cp "$setup" "$1/scripts/setup.sh"
  echo '{"lockfileVersion": 3, "pinned": "now"}' >"$1/tools/workflow-check/package-lock.json"
  [ "$2" = none ] && return
  mkdir -p "$1/tools/workflow-check/node_modules/.bin"
  : >"$1/tools/workflow-check/node_modules/.bin/action-validator"
  chmod +x "$1/tools/workflow-check/node_modules/.bin/action-validator"
  if [ "$2" = current ]; then
    cp "$1/tools/workflow-check/package-lock.json" "$1/tools/workflow-check/node_modules/.installed-package-lock.json"
  else
    echo '{"lockfileVersion": 3, "pinned": "before"}' >"$1/tools/workflow-check/node_modules/.installed-package-lock.json"
  fi
}

# What the administrator is told to run: everything both commands miss.
one_line() { echo "apt-get update && apt-get install --no-install-recommends $1"; }

failed=0
# name | group | uid | groups | sudo | missing | node | checker | terminal | skip | status |
#   in the log (or "-" for an empty log) | in the output
cases=(
  "nothing missing|all|1000|users|absent||yes|current|no|0|0|-|"
  "skipped on request|all|1000|users|absent|zip valgrind|yes|none|no|1|0|-|"
  "root installs at once|demo|0|root|absent|zip|yes|none|no|0|0|apt-get install -y --no-install-recommends zip|setup: - zip, to pack the players' zip: zip"
  "apt-get update before the install|demo|0|root|absent|zip|yes|none|no|0|0|apt-get update|"
  "sudo without a password|test|1000|users|nopass|valgrind wine|yes|current|no|0|0|sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends wine valgrind|"
  "no sudo on the machine|demo|1000|users|absent|zip|yes|none|no|0|1|-|sudo is not installed"
  "refused by sudo at once|all|1000|users|denied|wine|yes|none|no|0|1|sudo -n true|may not use sudo"
  "not a sudoer, sudo would ask first|all|1000|users audio|unlisted|wine|yes|none|no|0|1|sudo -n true|not in the sudo group"
  "a sudoer without a terminal|all|1000|users sudo|password|wine|yes|none|no|0|1|sudo -n true|no terminal"
  "a sudoer whose password is refused|test|1000|users sudo|wrongpass|wine|yes|current|yes|0|1|sudo -v|did not accept the password"
  "a sudoer who types the password|test|1000|users sudo|goodpass|wine|yes|current|yes|0|0|sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends wine|"
  "zip does not hold up the tests|test|1000|users|absent|zip|yes|current|no|0|0|-|"
  "valgrind does not hold up the demo|demo|1000|users|absent|valgrind|yes|none|no|0|0|-|"
  "one line for what both commands miss|demo|1000|users|absent|zip valgrind wine|yes|none|no|0|1|-|$(one_line "wine zip valgrind")"
  "the same line from the tests|test|1000|users|absent|zip valgrind wine|yes|none|no|0|1|-|$(one_line "wine zip valgrind")"
  "Node.js and npm when node is missing|test|0|root|absent|nodejs npm|no|none|no|0|0|apt-get install -y --no-install-recommends nodejs npm|the workflow checker and a YAML parser, for the workflow test: npm ci in tools/workflow-check"
  "in the one line when node is missing|demo|1000|users|absent|zip nodejs npm|no|none|no|0|1|-|$(one_line "zip nodejs npm")"
  "a node from elsewhere is used as it is|test|1000|users|absent|nodejs npm|yes|current|no|0|0|-|"
  "the checker installed when missing|test|1000|users|absent||yes|none|no|0|0|npm ci --prefix|the workflow checker and a YAML parser, for the workflow test: npm ci in tools/workflow-check"
  "the checker installed again when its pins changed|test|1000|users|absent||yes|stale|no|0|0|npm ci --prefix|the workflow checker and a YAML parser, for the workflow test: npm ci in tools/workflow-check"
  "the checker is not the demo's|demo|1000|users|absent||yes|none|no|0|0|-|"
  "a failed npm ci fails the tests' setup|test|1000|users|absent||yes|none|no|0|1|npm ci --prefix|npm ci in tools/workflow-check failed"
  "the checker stays the user's under sudo|test|0|root|nopass||yes|none|no|0|0|sudo -u someone -H npm ci --prefix|"
  "what and why, a line to each group|test|0|root|absent|wine gdb|yes|current|no|0|0|apt-get install|MinGW-w64, to build the .asi, and Wine, to run it: wine"
  "apt-get's sizes before the install|demo|0|root|absent|zip wine|yes|none|no|0|0|apt-get install|3 Debian packages with what they need, about 5 MB to download and 6 MB on disk"
  "the sizes in the one line|demo|1000|users|absent|zip|yes|none|no|0|1|-|(2 Debian packages with what they need, about 3 MB to download and 4 MB on disk)"
  "without sudo, the one line as root only|demo|1000|users|absent|zip|yes|none|no|0|1|-|as root with this one line"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name group uid groups sudo missing node checker terminal skip status logged said <<<"$row"
  case=$work/$RANDOM$RANDOM
  bin=$case/bin
  FAKE_SUDO=$sudo FAKE_NODE=$node stand_ins "$bin"
  tree_for "$case/tree" "$checker"
  log=$case/log
  : >"$log"
  npm_result=ok
  [[ $name == *"failed npm ci"* ]] && npm_result=fails
  sudo_user=
  [[ $name == *"under sudo"* ]] && sudo_user=someone
  setup_log=$case/setup.log
  command=(env -i PATH="$bin" FAKE_MISSING="$missing" FAKE_UID="$uid" FAKE_GROUPS="$groups" FAKE_SUDO="$sudo"
           FAKE_LOG="$log" FAKE_NPM="$npm_result" SUDO_USER="$sudo_user" VEXLOR_SKIP_SETUP="$skip"
           VEXLOR_SETUP_LOG="$setup_log"
           /bin/bash "$case/tree/scripts/setup.sh" "$group")
  if [ "$terminal" = yes ]; then
    # A terminal on standard input, as a person at a shell has.
    out=$(script -qec "$(printf '%q ' "${command[@]}")" /dev/null </dev/null 2>&1 | tr -d '\r')
    got=${PIPESTATUS[0]}
  else
    out=$("${command[@]}" </dev/null 2>&1)
    got=$?
  fi
  problem=""
  [ "$got" = "$status" ] || problem="exit status $got, expected $status"
  if [ "$logged" = - ]; then
    [ -s "$log" ] && problem="$problem; it ran: $(cat "$log")"
  else
    grep -qF "$logged" "$log" || problem="$problem; the log lacks '$logged': $(cat "$log")"
  fi
  grep -q "asked for a password" "$log" && problem="$problem; sudo asked for a password"
  [ -z "$said" ] || grep -qF -- "$said" <<<"$out" || problem="$problem; the output lacks '$said'"
  if [ "$status" = 1 ] && [ -n "$missing" ]; then
    # Refusals give the one line (with apt-get update first) and the setup line.
    grep -qF "apt-get update && apt-get install --no-install-recommends " <<<"$out" || problem="$problem; no apt-get line"
    # sudo ./scripts/setup.sh only where there is a sudo to run it with.
    if [ "$sudo" = absent ]; then
      grep -qF -e "sudo ./scripts/setup.sh" -e "with sudo" <<<"$out" && problem="$problem; it suggests sudo where there is none"
    else
      grep -qxF "    sudo ./scripts/setup.sh" <<<"$out" || problem="$problem; no setup line"
    fi
  fi
  [ "$(grep -c installing <<<"$out")" -le 1 ] || problem="$problem; it says installing more than once"
  # What apt-get and npm print goes to the log that setup names.
  if [ "$got" = 0 ] && grep -q "apt-get install\|npm ci" "$log"; then
    grep -qF "output: $setup_log)" <<<"$out" || problem="$problem; it does not name its log $setup_log"
    grep -q "Unpacking\|added 3 packages" <<<"$out" && problem="$problem; apt-get's or npm's output is on the terminal"
    grep -q "Unpacking\|added 3 packages" "$setup_log" 2>/dev/null || problem="$problem; apt-get's or npm's output is not in the log"
  fi
  if [ "$status" = 0 ] && [ "$group" != demo ] && [ "$skip" != 1 ]; then
    stamp=$case/tree/tools/workflow-check/node_modules/.installed-package-lock.json
    cmp -s "$stamp" "$case/tree/tools/workflow-check/package-lock.json" || problem="$problem; the checker is not marked as installed from the current pins"
  fi
  if [ -n "$problem" ]; then
    echo "FAIL: $name:${problem#;}" >&2
    echo "$out" | sed 's/^/    /' >&2
    failed=1
  fi
done
[ "$failed" = 0 ] && echo "setup.sh: all ${#cases[@]} situations handled as expected"
exit "$failed"
