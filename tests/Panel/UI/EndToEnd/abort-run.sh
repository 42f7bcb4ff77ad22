#!/usr/bin/env bash
# Aborting a run: "Abort..." asks first, Yes stops the conversion half-way; the file being converted leaves
# nothing behind, and an earlier file that was to be overwritten later in the run is untouched. A drop whose
# files are read from a medium that stalls never holds the window: Clear All answers at once and lets go of it,
# and once the medium answers again, the reads left behind touch nothing of the window and nothing shows.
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
# A drop read from the stalled medium, then Clear All: the rows go at once, the stalled reads are left behind.
tessaly_drop "$in/held-drop.wav"
e2e_click "$window" "${TESSALY_CLEAR_BUTTON[@]}"
e2e_wait_until 5 "Clear All did not answer while a drop was held" eval '! tessaly_shows "kept\.wav"'
rm "$hold"
tessaly_wait_not_writing "$out" 60
[[ "$(cat "$out/kept.wav")" == "earlier kept" ]] || e2e_fail "the earlier kept.wav changed"
[[ ! -e "$out/held.wav" ]] || e2e_fail "the file being converted was finished after Yes"
tessaly_expect_no_partial_output kept.wav
tessaly_shows "held-drop|kept\.wav" && e2e_fail "the rows taken away by Clear All came back once the reads returned"
[[ -z "$(e2e_window_by_title "Sample Import Error")" ]] || e2e_fail "the drop let go by Clear All reported its files"
tessaly_close_and_expect_exit
echo "aborted half-way without leaving a partial file"
