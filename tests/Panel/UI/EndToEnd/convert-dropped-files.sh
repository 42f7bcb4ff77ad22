#!/usr/bin/env bash
# A person's first run: drop audio files (and a text file named like one) onto the file table, read the import
# error, rename an output with the keyboard, convert with "Convert..." into a chosen folder, and find 44100 Hz
# 16-bit WAV files there, named by the output-name rule ("vöice.flac" gives "vöiceflac.wav"), with the sources'
# channels and lengths, and the folder remembered.
set -euo pipefail
source "${ORVO_E2E_LIB:?}"
source "$(dirname "${BASH_SOURCE[0]}")/tessaly-e2e.sh"
tessaly_setup "$@"

tessaly_make_tone "$in/tone 48k.wav" 48000 2 16 1.0
tessaly_make_tone "$in/vöice.flac" 22050 1 24 0.5
tessaly_make_tone "$in/hi rate.aiff" 96000 2 24 0.25
echo "not audio at all" >"$in/notes.wav"

tessaly_start
tessaly_drop "$in/tone 48k.wav" "$in/notes.wav" "$in/vöice.flac" "$in/hi rate.aiff"
# The text file is refused in one box; the audio files are listed all the same.
tessaly_answer_box "Sample Import Error" 1

# The first row's output name, edited in place: select it all, type the new name, Enter. The rows were listed before
# the box asked; the editor shows before a key is pressed.
tessaly_open_name_editor 0
e2e_key "$window" ctrl+a
e2e_type "$window" "renamed.wav"
e2e_key "$window" Return

tessaly_convert "$out"
tessaly_wait_file "$out/vöiceflac.wav" 60
tessaly_wait_file "$out/hi rateaiff.wav" 60
tessaly_wait_file "$out/renamed.wav" 60
tessaly_wait_not_writing "$out" 60
tessaly_wait_all_converted

tessaly_expect_wav "$out/renamed.wav" 2 "$(tessaly_expected_frames "$in/tone 48k.wav")"
tessaly_expect_wav "$out/vöiceflac.wav" 1 "$(tessaly_expected_frames "$in/vöice.flac")"
tessaly_expect_wav "$out/hi rateaiff.wav" 2 "$(tessaly_expected_frames "$in/hi rate.aiff")"
listed=$(ls -A "$out" | sort | tr '\n' '|')
[[ "$listed" == "hi rateaiff.wav|renamed.wav|vöiceflac.wav|" ]] || e2e_fail "the output folder holds: $listed"

grep -q -- "--mode folder" "$work/dialog-calls" || e2e_fail "the folder dialog was not asked: $(cat "$work/dialog-calls")"
grep -q "Select Folder to Save Converted Samples" "$work/dialog-calls" || e2e_fail "the folder dialog has another title"
tessaly_close_and_expect_exit
saved=$(tessaly_user_setting LastExportFolderPath)
[[ "$saved" == "$out" ]] || e2e_fail "LastExportFolderPath is '$saved', not '$out': $(find "$work" -name "*.ini" -exec cat {} +)"
echo "converted what was dropped"
