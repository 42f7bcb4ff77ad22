#!/usr/bin/env bash
# Drives the probe window through every helper of e2e-lib.sh: find it, see that it shows something, click in
# it, type into it and collect its exit code.
set -euo pipefail
source "${ORVO_E2E_LIB:-$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh}"
probe=${1:?usage: harness-selftest.sh PROBE}
work=$(mktemp -d "${TMPDIR:-/tmp}/e2e-harness-XXXXXX")
trap 'rm -rf "$work"' EXIT

e2e_start "$work/out.txt" "$probe" 7
e2e_wait_output "$work/out.txt" '^ready$'
window=$(e2e_wait_window OrvoXvfbProbe)
e2e_expect_not_blank "$window" "$work/shown.png"

e2e_click "$window" 30 40
e2e_wait_output "$work/out.txt" '^click 30 40$'

e2e_type "$window" "probe 42"
e2e_key "$window" Return
e2e_wait_exit "$E2E_PID"
((E2E_EXIT_CODE == 7)) || e2e_fail "the probe ended with $E2E_EXIT_CODE, not 7"
grep -qx 'text probe 42' "$work/out.txt" || e2e_fail "typed text did not arrive: $(cat "$work/out.txt")"

# A window of one colour is told apart from one that shows something.
e2e_start "$work/blank.txt" "$probe" 0 blank
e2e_wait_output "$work/blank.txt" '^ready$'
window=$(e2e_wait_window OrvoXvfbProbe)
! e2e_expect_not_blank "$window" "$work/blank.png" 2>/dev/null || e2e_fail "a window of one colour passed as shown"
e2e_key "$window" Return
e2e_wait_exit "$E2E_PID"
((E2E_EXIT_CODE == 0)) || e2e_fail "the blank probe ended with $E2E_EXIT_CODE"
echo "harness works"
