#!/usr/bin/env bash
# fresh-check.sh [--cores LIST] [--root DIR] [--only demo|test] [--keep]
#
# Tries the README's two commands as a newcomer does, on a fresh Debian 12:
# ./scripts/demo.sh in a fresh clone of this repository's HEAD inside one
# fresh Debian 12 root, ./scripts/test.sh in another clone inside another,
# as root there, each after the clone and nothing else. Prints each
# command's time and exit status (and whether the demo made the players'
# zip); exits 1 unless both are green.
#
#   --cores LIST  runs the commands pinned to these cores (taskset -c LIST,
#                 e.g. 0,1: a machine of two cores)
#   --root DIR    keeps the roots in DIR (default build/fresh-root)
#   --only CMD    runs only the demo or only the tests
#   --keep        leaves the roots of the run in DIR (default: removed)
#
# A Debian 12 minbase root is made with debootstrap once (installed through
# apt-get when missing) and kept in DIR/minbase; each command gets a copy of
# it, so every run starts from a machine that has seen nothing. The roots
# take Debian's archive from the mirror this machine's apt uses, and this
# machine's name servers and the certificate authorities its administrator
# added (/usr/local/share/ca-certificates), which its network may need.
# Needs root (debootstrap, chroot, mounts) and some minutes; not part of
# ./scripts/test.sh. The commands' output goes to DIR/demo.log and
# DIR/test.log.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD

cores= store=$source_dir/build/fresh-root keep=false commands=(demo test)
while [ $# -gt 0 ]; do
  case "$1" in
    --cores) cores=$2; shift 2 ;;
    --root) store=$(realpath -m "$2"); shift 2 ;;
    --only) commands=("$2"); shift 2 ;;
    --keep) keep=true; shift ;;
    *) sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "$0" >&2; exit 2 ;;
  esac
done
for command in "${commands[@]}"; do
  case "$command" in demo | test) ;; *) echo "fresh-check: --only takes demo or test, not $command" >&2; exit 2 ;; esac
done
[ "$(id -u)" -eq 0 ] || { echo "fresh-check: run it as root (debootstrap, chroot and mount need root)" >&2; exit 1; }
if [ -n "$cores" ]; then
  taskset -c "$cores" true 2>/dev/null || { echo "fresh-check: --cores $cores names no cores of this machine" >&2; exit 2; }
fi

# The mirror of Debian's archive (and of its security updates) this
# machine's apt uses: the URI of its first source of that suite.
mirror_of() {  # SUITE DEFAULT
  local uri
  uri=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
        awk -v suite="$1" '$1 == "deb" { for (i = 2; i < NF; i++) if ($i !~ /^\[/ && $(i + 1) == suite) { print $i; exit } }')
  if [ -z "$uri" ]; then
    uri=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
          awk -v suite="$1" '/^URIs:/ { u = $2 } /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == suite && u != "") { print u; exit } } /^$/ { u = "" }')
  fi
  echo "${uri:-$2}"
}
mirror=$(mirror_of bookworm http://deb.debian.org/debian)
security=$(mirror_of bookworm-security http://deb.debian.org/debian-security)

if ! command -v debootstrap >/dev/null 2>&1; then
  echo "fresh-check: installing debootstrap (apt-get)"
  DEBIAN_FRONTEND=noninteractive apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap >/dev/null
fi

mkdir -p "$store"
minbase=$store/minbase
if [ ! -d "$minbase" ]; then
  echo "fresh-check: making a Debian 12 minbase root in $minbase (debootstrap from $mirror, once)"
  rm -rf "$minbase.partial"
  debootstrap --variant=minbase bookworm "$minbase.partial" "$mirror" >"$store/debootstrap.log" 2>&1 ||
    { tail -n 20 "$store/debootstrap.log" >&2; echo "fresh-check: debootstrap failed ($store/debootstrap.log)" >&2; exit 1; }
  mv "$minbase.partial" "$minbase"
fi

# Every mount made, to be undone whatever happens (last first); and the
# processes still running in a root (a wineserver lingers a few seconds)
# are ended before, by their id, found by the root they run in.
mounted=()
cleanup() {
  local root pid i
  for root in "$store"/run-*; do
    [ -d "$root" ] || continue
    for pid in $(ls /proc | grep -x '[0-9]*'); do
      [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ] && kill -KILL "$pid" 2>/dev/null
    done
  done
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[$i]}" 2>/dev/null || umount -l "${mounted[$i]}" 2>/dev/null ||
      echo "fresh-check: could not unmount ${mounted[$i]}" >&2
  done
  mounted=()
  if ! $keep; then
    for root in "$store"/run-*; do
      [ -d "$root" ] && ! grep -q " $root/" /proc/mounts && rm -rf "$root"
    done
  fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

mount_in() {  # ROOT ARGS...: mount ARGS... onto a point under ROOT (the last ARG)
  local root=$1
  shift
  mount "$@"
  mounted+=("${!#}")
}

# A pristine copy of the minbase root, set up as a fresh install is: the
# archive, its updates and security updates as sources, the name servers,
# the local certificate authorities; and a fresh clone of HEAD in
# /root/VexlorV1. Sets root to it.
fresh_root() {  # COMMAND
  root=$store/run-$1
  rm -rf "$root"
  cp -a "$minbase" "$root"
  rm -f "$root/etc/apt/sources.list"
  cat >"$root/etc/apt/sources.list.d/debian.sources" <<EOF
Types: deb
URIs: $mirror
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: $security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  cp -L /etc/resolv.conf "$root/etc/resolv.conf"
  # Taken in when the ca-certificates package is installed there.
  if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
    mkdir -p "$root/usr/local/share/ca-certificates"
    cp -L /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
  fi
  git clone -q "$source_dir" "$root/root/VexlorV1"
  git -C "$root/root/VexlorV1" checkout -q --detach "$(git -C "$source_dir" rev-parse HEAD)"
  mount_in "$root" -t proc proc "$root/proc"
  mount_in "$root" -t sysfs sys "$root/sys"
  mount_in "$root" --bind /dev "$root/dev"
  mount_in "$root" --bind /dev/pts "$root/dev/pts"
  mount_in "$root" -t tmpfs shm "$root/dev/shm"
}

# Runs COMMAND's script in its root as root would at a login shell; its
# output goes to DIR/COMMAND.log.
declare -A status took
run() {  # COMMAND
  local root started
  fresh_root "$1"
  local -a pin=()
  [ -z "$cores" ] || pin=(taskset -c "$cores")
  echo "fresh-check: ./scripts/$1.sh in a fresh clone in a fresh Debian 12 root ($root)${cores:+, on cores $cores}; output in $store/$1.log"
  started=$SECONDS
  status[$1]=0
  # In the background, waited for: a signal to this script then ends the
  # wait at once, and the trap ends what runs in the root and unmounts.
  "${pin[@]}" chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -c "cd /root/VexlorV1 && ./scripts/$1.sh" </dev/null >"$store/$1.log" 2>&1 &
  wait $! || status[$1]=$?
  took[$1]=$((SECONDS - started))
  if [ "$1" = demo ]; then
    zip=$(ls "$root"/root/VexlorV1/dist/VexlorV1-*.zip 2>/dev/null | head -n 1)
    if [ -n "$zip" ]; then
      echo "fresh-check: the demo made dist/${zip##*/}"
    else
      echo "fresh-check: the demo made no dist/VexlorV1-VERSION.zip"
      [ "${status[$1]}" != 0 ] || status[$1]=1
    fi
  fi
  [ "${status[$1]}" = 0 ] || tail -n 30 "$store/$1.log" | sed 's/^/    /'
  cleanup
}

for command in "${commands[@]}"; do
  run "$command"
done

echo
echo "fresh-check: Debian 12 (minbase, $mirror), $(git -C "$source_dir" rev-parse --short HEAD), ${cores:+on cores $cores, }$(${cores:+taskset -c "$cores"} nproc) cores:"
result=0
for command in "${commands[@]}"; do
  s=${status[$command]}
  [ "$s" = 0 ] && verdict=green || { verdict="FAILED (exit status $s)"; result=1; }
  printf '  ./scripts/%s.sh: %s in %d min %02d s\n' "$command" "$verdict" $((took[$command] / 60)) $((took[$command] % 60))
done
exit "$result"
