#!/usr/bin/env bash
# The abort question asked twenty times during one run, while the conversion worker and the resampler's threads
# are busy: every box appears at once, with the keyboard focus, Escape answers it No and the run goes on; the
# twenty-first is answered Yes and stops the run (what an abort leaves behind is abort-run's to check).
set -euo pipefail
source "${ORVO_E2E_LIB:?}"
source "$(dirname "${BASH_SOURCE[0]}")/tessaly-e2e.sh"
tessaly_setup "$@"

tessaly_make_tone "$in/long.wav" 192000 2 16 300
mapfile -t fillers < <(tessaly_make_fillers 200)

tessaly_start
tessaly_drop "$in/long.wav" "${fillers[@]}"
tessaly_convert "$out"
tessaly_wait_writing "$out" 60
for ((asked = 1; asked <= 20; asked++)); do
    tessaly_raise_box "Abort Conversion" e2e_click "$window" "${TESSALY_CONVERT_BUTTON[@]}"
    e2e_box_key "Abort Conversion" Escape || exit 1
    kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the program ended after question $asked"
done
tessaly_wait_writing "$out" 30 || e2e_fail "the run stopped although every answer was No"
tessaly_ask "Abort Conversion" 1 e2e_click "$window" "${TESSALY_CONVERT_BUTTON[@]}" # Yes
tessaly_wait_not_writing "$out" 60
converted=$(ls "$out" | grep -c '^fill-' || true)
((converted < ${#fillers[@]})) || e2e_fail "the run was not stopped: all $converted files were converted"
tessaly_close_and_expect_exit
echo "twenty questions came at once with the focus, and Escape answered each"
