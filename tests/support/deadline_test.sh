#!/usr/bin/env bash
# deadline_test.sh DEADLINE_SH: the launcher every test runs under.
#   - A command that ends in time: its status, at once, and nothing of the
#     launcher left holding the output, even when its timer does not end on
#     SIGTERM (as a timer just forked, not yet sleep, does not).
#   - A command past its deadline: status 124, and what it was doing; it
#     runs no further while its stacks are shown (it would have finished
#     and said it passed), and the last line says it was stopped.
set -uo pipefail
deadline=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# A sleep that SIGTERM does not end, first on PATH for the launcher's timer.
real_sleep=$(command -v sleep)
mkdir -p "$scratch/bin"
printf '#!/bin/sh\ntrap "" TERM\nexec %s "$@"\n' "$real_sleep" >"$scratch/bin/sleep"
chmod +x "$scratch/bin/sleep"

start=$(date +%s)
# The command substitution ends when the last process writing to it has.
output=$(PATH="$scratch/bin:$PATH" bash "$deadline" 30 bash -c 'echo done; exit 3' 2>&1; echo "status $?")
took=$(($(date +%s) - start))
[ "$took" -lt 10 ] || fail "a command of no time took ${took} s under a deadline of 30 s: $output"
grep -qx 'done' <<<"$output" || fail "the command's output is missing: $output"
grep -qx 'status 3' <<<"$output" || fail "the command's status 3 was not passed on: $output"

output=$(bash "$deadline" 1 "$real_sleep" 60 2>&1; echo "status $?")
grep -qx 'status 124' <<<"$output" || fail "a command past its deadline did not end with 124: $output"
grep -q 'still running after 1 s' <<<"$output" || fail "the deadline was not reported: $output"
grep -q 'the threads of process' <<<"$output" || fail "the command's threads were not shown: $output"

# Ended from outside (as ctest or flaky.sh may): the command with it, its
# status passed on, and no error of the launcher's own.
bash "$deadline" 30 "$real_sleep" 20 >"$scratch/term.out" 2>&1 &
launcher=$!
sleep 0.5
kill -TERM "$launcher"
wait "$launcher"
status=$?
[ "$status" = 143 ] || fail "a launcher ended with SIGTERM gave status $status, not the command's 143: $(cat "$scratch/term.out")"
grep -q 'unbound variable\|line [0-9]*:' "$scratch/term.out" && fail "the launcher ended with SIGTERM failed itself: $(cat "$scratch/term.out")"

# Done a tenth of a second after its deadline, while the stacks are shown.
output=$(bash "$deadline" 1 bash -c "$real_sleep 1.1; echo '[  PASSED  ] 1 test.'" 2>&1; echo "status $?")
grep -qx 'status 124' <<<"$output" || fail "a command past its deadline did not end with 124: $output"
grep -qxF '[  PASSED  ] 1 test.' <<<"$output" && fail "a command went on past its deadline while its stacks were shown: $output"
[ "$(tail -n 2 <<<"$output" | head -n 1)" = "deadline.sh: FAILED: the test was stopped at its deadline of 1 s" ] ||
  fail "the last line does not say the test was stopped at its deadline: $output"

[ "$failed" = 0 ] && echo "deadline.sh passes a status on at once and ends what runs past its deadline, saying so"
exit "$failed"
