#!/usr/bin/env bash
# deadline.sh SECONDS COMMAND [ARG...]: runs COMMAND as a test and ends it
# when it runs past SECONDS, after printing what each of its processes was
# doing: the process tree, and the stack of every thread of each process
# (with gdb; scripts/setup.sh installs it). Every ctest test runs under it
# (tests/CMakeLists.txt), with a ctest TIMEOUT somewhat longer, so that a
# hung test says where it hung instead of being killed without a word.
# Exits with COMMAND's status, or 124 when the deadline ended it.
#
# A test whose deadline is not its program's (one group of a program's
# tests) sets VEXLOR_DEADLINE_SECONDS in its environment (ctest's
# ENVIRONMENT_MODIFICATION): it replaces SECONDS, and is not passed on.
set -um  # -m: the command gets the signals a foreground command gets (no ignored SIGINT)
seconds=${VEXLOR_DEADLINE_SECONDS:-$1}
shift
unset VEXLOR_DEADLINE_SECONDS

"$@" &
child=$!
# The timer holds none of the test's output open: ctest reads that output
# until every process writing to it has ended.
sleep "$seconds" </dev/null >/dev/null 2>&1 &
timer=$!
# A test interrupted from outside takes its command with it.
trap 'kill -TERM "$child" 2>/dev/null' TERM INT HUP

while :; do
  finished=
  wait -n -p finished "$child" "$timer"
  status=$?
  # No id (bash unsets it): the wait was interrupted by a trapped signal;
  # wait again.
  [ -n "${finished:-}" ] && break
done
if [ "$finished" = "$child" ]; then
  # SIGKILL: a timer just forked, not yet sleep, may not end on SIGTERM.
  # It held the test's output open for the whole deadline once, so that a
  # test of 10 ms took 60 s.
  kill -KILL "$timer" 2>/dev/null
  exit "$status"
fi

# The command and everything it started, parents before children.
descendants() {
  local pid
  for pid in $(ps -o pid= --ppid "$1"); do
    echo "$pid"
    descendants "$pid"
  done
}
# Stopped first, all of them (the command's process group at once, then any
# that left it), and only then shown: attaching the debugger wakes threads
# that sleep, and a test whose threads each waited for the other then went
# on, finished and printed that it passed, above the report of its deadline.
# Stopped, nothing more of it runs until it is killed.
kill -STOP -- "-$child" 2>/dev/null
processes=("$child" $(descendants "$child"))
kill -STOP "${processes[@]}" 2>/dev/null

{
  echo
  echo "deadline.sh: still running after ${seconds} s, now stopped: $*"
  echo "deadline.sh: its processes:"
  ps -o pid,ppid,stat,etime,args -p "$(IFS=,; echo "${processes[*]}")"
  for pid in "${processes[@]}"; do
    echo
    echo "deadline.sh: the threads of process $pid ($(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null))"
    if command -v gdb >/dev/null 2>&1; then
      timeout 60 gdb -nx -batch -iex 'set auto-load off' -p "$pid" -ex 'set pagination off' -ex 'info threads' \
        -ex 'thread apply all bt' </dev/null 2>&1 | grep -v 'libthread_db\|^\[New LWP\|No such file or directory\.$'
    else
      echo "deadline.sh: gdb is not installed (scripts/setup.sh test installs it); no stacks"
    fi
  done
} >&2

# The line that says so stays the last: bash's own "Killed" line for the
# command, which it prints when it likes (once after that line), goes
# nowhere, the line itself to the output kept as descriptor 3.
exec 3>&2 2>/dev/null
kill -KILL "${processes[@]}"
wait "$child"
echo "deadline.sh: FAILED: the test was stopped at its deadline of ${seconds} s" >&3
exit 124
