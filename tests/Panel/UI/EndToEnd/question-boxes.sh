#!/usr/bin/env bash
# Message boxes under a window manager: closing the window during a run asks once, Escape answers No and the run goes
# on with nothing asked again, a later close answered Yes ends the program; the import error box for 120 refused files
# stays on the screen and is answered with Escape.
set -euo pipefail
source "${ORVO_E2E_LIB:?}"
source "$(dirname "${BASH_SOURCE[0]}")/tessaly-e2e.sh"
tessaly_setup "$@"

refused=()
for ((i = 0; i < 120; i++)); do
    refused+=("$(printf '%s/refused-%03d.wav' "$in" "$i")")
    echo "not audio at all" >"${refused[-1]}"
done
tessaly_make_tone "$in/long.wav" 192000 1 16 300
mapfile -t fillers < <(tessaly_make_fillers 200)

tessaly_start
tessaly_drop "$in/long.wav" "${fillers[@]}"
tessaly_convert "$out"
tessaly_wait_writing "$out" 60
tessaly_raise_box "Conversion in process" e2e_key "$window" alt+F4
e2e_box_key "Conversion in process" Escape
e2e_wait_title_gone "Conversion in process"
# Nothing tells that a second question never comes: it would have shown within three seconds.
sleep 3
[[ -z "$(e2e_window_by_title "Conversion in process")" ]] || e2e_fail "the close asked a second time"
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the program ended although the answer was No"
tessaly_wait_writing "$out" 30 || e2e_fail "the run stopped although the answer was No"
tessaly_raise_box "Conversion in process" e2e_key "$window" alt+F4
tessaly_answer_box "Conversion in process" 1 # Yes
e2e_wait_exit "$E2E_PID" 60
((E2E_EXIT_CODE == 0)) || e2e_fail "the program ended with exit code $E2E_EXIT_CODE"

tessaly_start
tessaly_drop "${refused[@]}"
# Shown with the focus and drawn, the box has the size and place it keeps.
box=$(e2e_wait_box "Sample Import Error")
e2e_wait_not_blank "$box" "$work/import-error.png"
read -r x y w h < <(e2e_geometry "$box")
read -r sw sh < <(e2e_scaled 1400 1000)
((y >= 0 && y + h <= sh && x >= 0 && x + w <= sw)) || e2e_fail "the import error box ($x $y $w $h) leaves the screen"
e2e_box_key "Sample Import Error" Escape
e2e_wait_title_gone "Sample Import Error"
tessaly_close_and_expect_exit
echo "the boxes fit, Escape answered them, and a close asked once"
