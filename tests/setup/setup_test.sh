#!/usr/bin/env bash
# setup_test.sh SETUP_SH
# Runs setup.sh against stand-ins: dpkg-query reports every package but those
# in FAKE_MISSING as installed, id gives FAKE_UID and FAKE_GROUPS, sudo
# behaves as FAKE_SUDO says (absent; nopass; password: wants one; denied:
# refuses at once; unlisted: wants a password from a user it would then
# turn away, as Debian's sudo does), and apt-get and sudo
# write what they were asked to a log instead of doing it. PATH holds only
# the stand-ins and the few real tools setup.sh uses.
set -uo pipefail
setup=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

stand_ins() {  # $1: folder; FAKE_SUDO decides whether sudo is there
  mkdir -p "$1"
  for tool in grep dirname env cat true; do ln -s "$(type -P "$tool")" "$1/$tool"; done
  cat >"$1/dpkg-query" <<'SH'
#!/bin/bash
for p in $FAKE_MISSING; do [ "$p" = "${!#}" ] && exit 1; done
printf 'install ok installed'
SH
  cat >"$1/id" <<'SH'
#!/bin/bash
if [ "$1" = -nG ]; then echo "$FAKE_GROUPS"; else echo "$FAKE_UID"; fi
SH
  cat >"$1/apt-get" <<'SH'
#!/bin/bash
echo "apt-get $*" >>"$FAKE_LOG"
SH
  if [ "$FAKE_SUDO" != absent ]; then
    cat >"$1/sudo" <<'SH'
#!/bin/bash
echo "sudo $*" >>"$FAKE_LOG"
case "$FAKE_SUDO" in
  nopass) [ "$1" = -n ] && shift; exec "$@" ;;
  password) [ "$1" = -n ] && { echo "sudo: a password is required" >&2; exit 1; }; echo "asked for a password" >>"$FAKE_LOG"; exit 1 ;;
  denied) echo "Sorry, user someone may not run sudo on this machine." >&2; exit 1 ;;
  unlisted) [ "$1" = -n ] && { echo "sudo: a password is required" >&2; exit 1; }; echo "asked for a password" >>"$FAKE_LOG"; exit 1 ;;
esac
SH
  fi
  chmod +x "$1/dpkg-query" "$1/id" "$1/apt-get"
  [ ! -e "$1/sudo" ] || chmod +x "$1/sudo"
}

failed=0
# name | group | uid | groups | sudo | missing | skip | status | in the log (or "-" for an empty log) | in the output
cases=(
  "nothing missing|all|1000|users|absent||0|0|-|"
  "skipped on request|all|1000|users|absent|zip valgrind|1|0|-|"
  "root installs at once|demo|0|root|absent|zip|0|0|apt-get install -y -qq --no-install-recommends zip|setup: installing zip"
  "sudo without a password|test|1000|users|nopass|valgrind wine|0|0|sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends wine valgrind|"
  "no sudo on the machine|demo|1000|users|absent|zip|0|1|-|sudo is not installed"
  "refused by sudo at once|all|1000|users|denied|wine|0|1|sudo -n true|may not use sudo"
  "not a sudoer, sudo would ask first|all|1000|users audio|unlisted|wine|0|1|sudo -n true|not in the sudo group"
  "a sudoer without a terminal|all|1000|users sudo|password|wine|0|1|sudo -n true|no terminal"
  "zip does not hold up the tests|test|1000|users|absent|zip|0|0|-|"
  "valgrind does not hold up the demo|demo|1000|users|absent|valgrind|0|0|-|"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name group uid groups sudo missing skip status logged said <<<"$row"
  bin=$work/$RANDOM$RANDOM
  FAKE_SUDO=$sudo stand_ins "$bin"
  log=$bin.log
  : >"$log"
  out=$(env -i PATH="$bin" FAKE_MISSING="$missing" FAKE_UID="$uid" FAKE_GROUPS="$groups" FAKE_SUDO="$sudo" FAKE_LOG="$log" \
        VEXLOR_SKIP_SETUP="$skip" /bin/bash "$setup" "$group" </dev/null 2>&1)
  got=$?
  problem=""
  [ "$got" = "$status" ] || problem="exit status $got, expected $status"
  if [ "$logged" = - ]; then
    [ -s "$log" ] && problem="$problem; it ran: $(cat "$log")"
  else
    grep -qxF "$logged" "$log" || problem="$problem; the log lacks '$logged': $(cat "$log")"
  fi
  grep -q "asked for a password" "$log" && problem="$problem; sudo asked for a password"
  [ -z "$said" ] || grep -qF "$said" <<<"$out" || problem="$problem; the output lacks '$said'"
  if [ "$status" = 1 ]; then
    # Refusals say exactly what to run instead.
    grep -qF "apt-get install --no-install-recommends $missing" <<<"$out" || problem="$problem; no apt-get line"
    grep -qF "sudo ./scripts/setup.sh $group" <<<"$out" || problem="$problem; no setup line"
  fi
  if [ -n "$problem" ]; then
    echo "FAIL: $name:${problem#;}" >&2
    echo "$out" | sed 's/^/    /' >&2
    failed=1
  fi
done
[ "$failed" = 0 ] && echo "setup.sh: every situation handled as expected"
exit "$failed"
