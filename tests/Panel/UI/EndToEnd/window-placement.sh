#!/usr/bin/env bash
# The main window opens where and as large as it was left, under a window manager that frames it: three restarts
# keep its size and place; a window closed maximised opens maximised and, restored, takes the size and place it
# had before it was maximised.
set -euo pipefail
source "${ORVO_E2E_LIB:?}"
source "$(dirname "${BASH_SOURCE[0]}")/tessaly-e2e.sh"
tessaly_setup "$@"

# placement_toggle_maximised   Double-clicks the main window's title bar, as a person maximises or restores it.
placement_toggle_maximised() {
    local x y w h
    read -r x y w h < <(e2e_geometry "$window")
    xdotool mousemove --sync $((x + w / 2)) $((y - 8)) click --repeat 2 --delay 80 1 ||
        e2e_fail "cannot double-click the title bar"
}

tessaly_start
first=$(e2e_geometry "$window")
tessaly_close_and_expect_exit
for start in 1 2 3; do
    tessaly_start
    now=$(e2e_geometry "$window")
    [[ "$now" == "$first" ]] || e2e_fail "start $start: the window is at $now, it was left at $first"
    tessaly_close_and_expect_exit
done

tessaly_start
xdotool windowmove --sync "$window" 150 120 || e2e_fail "cannot move the window"
before=$(e2e_geometry "$window")
# The program takes the places its window had in the last 0.4 s before it is maximised for the maximise's own (the
# window manager moves and sizes the window before it tells the new state): the move is left longer than that from
# when the program has read it (Shift, pressed after the move, read after it), as a person's move is.
tessaly_press_read shift
sleep 0.5
placement_toggle_maximised
e2e_wait_until "$E2E_TIMEOUT" "the window was not maximised" \
    eval '(( $(e2e_geometry "$window" | cut -d" " -f3) > 1300 ))'
tessaly_close_and_expect_exit

tessaly_start --any-size
e2e_wait_until "$E2E_TIMEOUT" "the window did not open maximised" \
    eval '(( $(e2e_geometry "$window" | cut -d" " -f3) > 1300 ))'
placement_toggle_maximised
e2e_wait_until "$E2E_TIMEOUT" "restored, the window is at $(e2e_geometry "$window"), not at $before" \
    eval '[[ "$(e2e_geometry "$window")" == "$before" ]]'
tessaly_close_and_expect_exit
echo "the window kept its size and place"
