#!/usr/bin/env bash
# While a message box or the folder dialog is open the converter's window goes on: the progress of a run moves
# under the abort question; and what is typed into the window meanwhile is refused, not replayed when the dialog
# closes (Return under the folder dialog once started a second conversion).
set -euo pipefail
source "${ORVO_E2E_LIB:?}"
source "$(dirname "${BASH_SOURCE[0]}")/tessaly-e2e.sh"
tessaly_setup "$@"

# A folder dialog that stays open until the scenario lets it go, and then cancels. It notes its process.
cat >"$work/bin/waiting-dialog" <<EOF2
#!/bin/sh
$TESSALY_PASS_BOXES
echo \$\$ >"$work/dialog-pid"
printf '%s\n' "\$*" >>"$work/dialog-calls"
while [ ! -e "$work/dialog-release" ]; do sleep 0.1; done
rm -f "$work/dialog-release"
exit 1
EOF2
chmod +x "$work/bin/waiting-dialog"

tessaly_make_tone "$in/long.wav" 192000 1 16 300
mapfile -t fillers < <(tessaly_make_fillers 200)
tessaly_start
tessaly_drop "$in/long.wav" "${fillers[@]}"
tessaly_convert "$out"
tessaly_wait_writing "$out" 60

# Abort... asks first; the run goes on under the question, and the window shows it.
tessaly_raise_box "Abort Conversion" e2e_click "$window" "${TESSALY_CONVERT_BUTTON[@]}"
e2e_screenshot "$window" "$work/under-box-1.png"
changed_under_box() {
    local changed
    e2e_screenshot "$window" "$work/under-box-2.png" || return 1
    changed=$(e2e_differing_pixels "$work/under-box-1.png" "$work/under-box-2.png")
    E2E_SEEN="$changed pixels changed"
    ((changed > 0))
}
e2e_wait_until 10 "the window did not change under the question" changed_under_box
tessaly_answer_box "Abort Conversion" 1 # Yes
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the program ended"
tessaly_wait_not_writing "$out" 120

# Return typed into the window under the folder dialog does nothing, then or later.
tessaly_close_and_expect_exit
export ORVO_DIALOG_PROGRAM="$work/bin/waiting-dialog"
tessaly_start
tessaly_drop "$in/long.wav"
rm -f "$work/dialog-calls"
e2e_click "$window" "${TESSALY_CONVERT_BUTTON[@]}"
e2e_wait_until "$E2E_TIMEOUT" "the folder dialog did not start" test -s "$work/dialog-calls"
xdotool windowactivate --sync "$window" 2>/dev/null || true
e2e_focus "$window"
# Both presses are read while the dialog is open, each before the next is pressed.
tessaly_press_read Return
tessaly_press_read Return
touch "$work/dialog-release"
e2e_wait_until "$E2E_TIMEOUT" "the folder dialog did not end" e2e_process_ended "$(cat "$work/dialog-pid")"
# Nothing tells that a replayed Return never comes: it would have started the dialog again within two seconds.
sleep 2
calls=$(wc -l <"$work/dialog-calls")
((calls == 1)) || e2e_fail "the folder dialog was started $calls times"
tessaly_close_and_expect_exit
echo "the window went on under the dialogs and refused what was typed into it"
