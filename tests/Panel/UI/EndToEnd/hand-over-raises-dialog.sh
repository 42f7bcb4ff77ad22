#!/usr/bin/env bash
# A second start while the first converter has a dialog open, behind another program's window: the first
# converter comes back with its dialog on top and active, not only its main window.
set -euo pipefail
source "${ORVO_E2E_LIB:?}"
source "$(dirname "${BASH_SOURCE[0]}")/tessaly-e2e.sh"
tessaly_setup "$@"

tessaly_start
first=$E2E_PID
tessaly_menu TESSALY_MENU_HELP TESSALY_MENU_ABOUT
dialog=$(e2e_wait_title "About")

# Another program's window over the whole screen takes the focus, as a person switching programs leaves it.
xlogo -geometry 1400x1000+0+0 -title Other >/dev/null 2>&1 &
other_pid=$!
trap 'kill "$other_pid" 2>/dev/null || true; tessaly_cleanup' EXIT
other=$(e2e_wait_window Other)
xdotool windowactivate --sync "$other" || e2e_fail "cannot activate the other window"
active() { [[ "$(xdotool getactivewindow 2>/dev/null)" == "$1" ]]; }
e2e_wait_until "$E2E_TIMEOUT" "the other window did not become active" active "$other"

"$TESSALY" "$in/handed-over.wav" >"$work/second.out" 2>&1 &
second=$!
e2e_wait_exit "$second" 120 || { cat "$work/second.out" >&2; e2e_fail "the second start kept running"; }
((E2E_EXIT_CODE == 0)) || e2e_fail "the second start ended with exit code $E2E_EXIT_CODE"
e2e_wait_until "$E2E_TIMEOUT" "the About dialog was not brought back to the top and made active" active "$dialog"
e2e_screenshot root "$work/handed-over.png" || true

kill "$other_pid" 2>/dev/null || true
E2E_PID=$first
e2e_point "$dialog" "${TESSALY_ABOUT_OK[@]}" || e2e_fail "cannot point at OK"
xdotool click 1 || e2e_fail "cannot click OK"
e2e_wait_gone "$dialog" || e2e_fail "the About dialog is still shown"
tessaly_close_and_expect_exit
echo "a second start brought the first converter's dialog back"
