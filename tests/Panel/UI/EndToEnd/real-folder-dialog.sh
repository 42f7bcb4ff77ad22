#!/usr/bin/env bash
# The folder is chosen in the real folder dialog program (GTK) by typing its path, as a person would; the file
# is converted into it.
set -euo pipefail
source "${ORVO_E2E_LIB:?}"
source "$(dirname "${BASH_SOURCE[0]}")/tessaly-e2e.sh"
tessaly_setup "$@"
unset ORVO_DIALOG_PROGRAM # the program beside the converter
dialog_program="$(dirname "$TESSALY")/orvo-file-dialog"
[[ -x "$dialog_program" ]] || e2e_fail "no folder dialog program beside the converter: $dialog_program"

tessaly_make_tone "$in/tone.wav" 48000 2 16 0.5
tessaly_start
tessaly_drop "$in/tone.wav"
tessaly_wait_listed
e2e_click "$window" "${TESSALY_CONVERT_BUTTON[@]}"
chooser=$(e2e_wait_window "Select Folder to Save Converted Samples" 60)
tessaly_choose_in_chooser "$chooser" "$out"
tessaly_wait_file "$out/tone.wav" 60
tessaly_wait_not_writing "$out" 60
tessaly_wait_all_converted
tessaly_expect_wav "$out/tone.wav" 2 "$(tessaly_expected_frames "$in/tone.wav")"
tessaly_close_and_expect_exit
echo "converted into the folder typed into the folder dialog"
