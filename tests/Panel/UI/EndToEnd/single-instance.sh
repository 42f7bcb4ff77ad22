#!/usr/bin/env bash
# One converter per user: a second start while the first runs brings the first window back (restored when it was
# minimised), hands its command line over and ends with exit code 0, without a second window.
set -euo pipefail
source "${ORVO_E2E_LIB:?}"
source "$(dirname "${BASH_SOURCE[0]}")/tessaly-e2e.sh"
tessaly_setup "$@"

tessaly_start
first=$E2E_PID
xdotool windowminimize --sync "$window" || e2e_fail "cannot minimise the window"
e2e_wait_gone "$window"

"$TESSALY" "$in/handed-over.wav" >"$work/second.out" 2>&1 &
second=$!
e2e_wait_exit "$second" 120 || { cat "$work/second.out" >&2; e2e_fail "the second start kept running"; }
((E2E_EXIT_CODE == 0)) || e2e_fail "the second start ended with exit code $E2E_EXIT_CODE"
e2e_wait_until "$E2E_TIMEOUT" "the first window stayed minimised" eval '! e2e_window_gone "$window"'
windows=$(xdotool search --onlyvisible --name '^Tessaly$' | wc -l)
((windows == 1)) || e2e_fail "$windows converter windows are shown"
kill -0 "$first" 2>/dev/null || e2e_fail "the first converter ended"
E2E_PID=$first
tessaly_close_and_expect_exit
echo "a second start handed over to the first"
