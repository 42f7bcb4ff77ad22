#!/usr/bin/env bash
# Aborting a run: "Abort..." asks first, Yes stops the conversion half-way; the file being converted leaves
# nothing behind, and an earlier file that was to be overwritten later in the run is untouched. The window is back
# (the aborted line shown, Convert answering) while the aborted file's read is still held by a medium that stalls.
# A drop read from that medium never holds the window either: Clear All answers at once and lets go of it. Once
# the medium answers again, the reads left behind write nothing and report nothing.
set -euo pipefail
source "${ORVO_E2E_LIB:?}"
source "$(dirname "${BASH_SOURCE[0]}")/tessaly-e2e.sh"
tessaly_setup "$@"

tessaly_make_tone "$in/kept.wav" 22050 1 16 1
echo "earlier kept" >"$out/kept.wav"
# About 5 MB from a medium that stalls: the question comes while the file is half read.
tessaly_make_tone "$in/held.wav" 44100 2 16 30
# Dropped while the medium stalls: reading its header waits past its first megabyte.
tessaly_make_late_header_wav "$in/held-drop.wav" 1
tessaly_on_stalling_medium "held*.wav"

tessaly_start
# The top row is converted last.
tessaly_drop "$in/kept.wav" "$in/held.wav"
tessaly_hold_once_listed held.wav
tessaly_convert "$out"
tessaly_answer_dialog "File Exists" TESSALY_EXISTS_OVERWRITE
tessaly_wait_writing "$out" 60
# The Convert button reads "Abort..." now.
tessaly_ask "Abort Conversion" 1 e2e_click "$window" "${TESSALY_CONVERT_BUTTON[@]}" # Yes
e2e_wait_until 30 "no aborted line while the file's read was held" tessaly_shows "held\.wav conversion aborted"
rm -f "$work/dialog-answer" "$work/dialog-calls"
e2e_click "$window" "${TESSALY_CONVERT_BUTTON[@]}" # the folder dialog, cancelled
e2e_wait_until 20 "Convert did not answer while the aborted file's read was held" test -s "$work/dialog-calls"
# A drop read from the stalled medium, then Clear All: the rows go at once, the stalled reads are left behind.
tessaly_drop "$in/held-drop.wav"
e2e_click "$window" "${TESSALY_CLEAR_BUTTON[@]}"
e2e_wait_until 20 "Clear All did not answer while a drop was held" eval '! tessaly_shows "kept\.wav"'
rm "$hold"
tessaly_wait_not_writing "$out" 60
[[ "$(cat "$out/kept.wav")" == "earlier kept" ]] || e2e_fail "the earlier kept.wav changed"
[[ ! -e "$out/held.wav" ]] || e2e_fail "the file being converted was finished after Yes"
tessaly_expect_no_partial_output kept.wav
[[ -z "$(e2e_window_by_title "Sample Import Error")" ]] || e2e_fail "the drop let go by Clear All reported its files"
tessaly_close_and_expect_exit
echo "aborted half-way without leaving a partial file"
