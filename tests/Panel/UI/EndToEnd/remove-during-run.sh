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
# About 5 MB on a medium that stalls after its first megabyte while $hold exists: the run goes on, waiting for
# it, as long as the scenario needs.
tessaly_make_tone "$in/held.wav" 44100 2 16 30
tessaly_on_stalling_medium held.wav

tessaly_start
# The bottom row is converted first; the remove boxes answer once its file has ended.
tessaly_drop "$in/waiting.wav" "$in/held.wav" "$in/first.wav"
tessaly_hold_once_listed held.wav
tessaly_convert "$out"
tessaly_wait_file_taken "$out" first.wav 60
# The window hears of the file's end after the worker has gone on: the boxes answer once its result shows.
e2e_wait_until 30 "first.wav's result is not shown" tessaly_shows 'first\.wav succesfully'
e2e_click "$window" "${FIRST_ROW_REMOVE_BOX[@]}"
e2e_wait_until 30 "the ticked row is still listed" eval '! tessaly_shows waiting'
rm "$hold"
tessaly_wait_run_ended
[[ ! -e "$out/waiting.wav" ]] || e2e_fail "the removed row's file was converted"
tessaly_expect_no_partial_output

# Clear All during a run does nothing, and Abort still answers.
mkdir "$work/out2"
tessaly_drop "$in/waiting.wav" "$in/held.wav" "$in/first.wav"
tessaly_hold_once_listed held.wav
tessaly_convert "$work/out2"
tessaly_wait_file_taken "$work/out2" first.wav 60
e2e_click "$window" "${CLEAR_ALL_BUTTON[@]}"
tessaly_ask "Abort Conversion" 1 e2e_click "$window" "${TESSALY_CONVERT_BUTTON[@]}" # Yes
rm "$hold"
tessaly_wait_run_ended
# The button turns back at once; the worker ends the file it was in before it lets go of it.
tessaly_wait_not_writing "$work/out2" 60
[[ ! -e "$work/out2/waiting.wav" ]] || e2e_fail "the aborted run reached its last row"
out="$work/out2" tessaly_expect_no_partial_output
tessaly_shows waiting || e2e_fail "Clear All took the rows away during the run"
tessaly_close_and_expect_exit
echo "a removed row was not converted, Clear All did nothing during a run, and Abort stopped it"
