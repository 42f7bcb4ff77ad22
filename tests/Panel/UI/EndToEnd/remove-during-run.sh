#!/usr/bin/env bash
# Rows removed while a run goes: a waiting row whose remove box is ticked leaves no output, Clear All stays off
# during the run, and Abort still stops the run after Clear All was tried.
set -euo pipefail
source "${ORVO_E2E_LIB:?}"
source "$(dirname "${BASH_SOURCE[0]}")/tessaly-e2e.sh"
tessaly_setup "$@"

FIRST_ROW_REMOVE_BOX=(30 99)
CLEAR_ALL_BUTTON=(70 349)
tessaly_make_tone "$in/waiting.wav" 22050 1 16 1
tessaly_make_tone "$in/first.wav" 22050 1 16 1
# Enough files between them that the run is still going when the top row is removed.
mapfile -t fillers < <(tessaly_make_fillers 40)

tessaly_start
# The bottom row is converted first; the remove boxes answer once its file has ended.
tessaly_drop "$in/waiting.wav" "${fillers[@]}" "$in/first.wav"
tessaly_convert "$out"
tessaly_wait_file_taken "$out" first.wav 60
e2e_click "$window" "${FIRST_ROW_REMOVE_BOX[@]}"
e2e_wait_until 300 "the run did not reach its last filler" test -e "$out/fill-000.wav"
tessaly_wait_not_writing "$out" 60
sleep 1
[[ ! -e "$out/waiting.wav" ]] || e2e_fail "the removed row's file was converted"
tessaly_expect_no_partial_output

# Clear All during a run does nothing, and Abort still answers.
mkdir "$work/out2"
tessaly_drop "$in/waiting.wav" "${fillers[@]}" "$in/first.wav"
tessaly_convert "$work/out2"
tessaly_wait_file_taken "$work/out2" first.wav 60
e2e_click "$window" "${CLEAR_ALL_BUTTON[@]}"
tessaly_ask "Abort Conversion" 1 e2e_click "$window" "${TESSALY_CONVERT_BUTTON[@]}" # Yes
tessaly_wait_not_writing "$work/out2" 60
sleep 1
converted=$(ls "$work/out2" | grep -c '^fill-' || true)
((converted < ${#fillers[@]})) || e2e_fail "the run was not stopped: all $converted fillers were converted"
[[ ! -e "$work/out2/waiting.wav" ]] || e2e_fail "the aborted run reached its last row"
tessaly_close_and_expect_exit
echo "a removed row was not converted, and Abort stopped the run after $converted fillers"
