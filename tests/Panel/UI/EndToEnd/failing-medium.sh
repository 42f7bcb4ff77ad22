#!/usr/bin/env bash
# Sources on a medium whose reads fail (a pulled USB stick, a dropped share), made so by a shim under the real
# program: a dropped file that cannot be read at all is refused in the import box while a readable one is listed;
# a file whose reads fail part-way through its conversion ends with an error line and comes back into the table,
# its earlier output untouched and nothing partial left, while the next file converts. The window answers
# throughout and closes as usual.
set -euo pipefail
source "${ORVO_E2E_LIB:?}"
source "$(dirname "${BASH_SOURCE[0]}")/tessaly-e2e.sh"
tessaly_setup "$@"
program=$TESSALY
faulty="$work/faulty/$(basename "$program")"

tessaly_make_tone "$in/dead.wav" 44100 1 16 1
tessaly_make_tone "$in/readable.wav" 22050 1 16 1
# About 5 MB; its reads fail after the first megabyte, long after its header.
tessaly_make_tone "$in/pulled.wav" 44100 2 16 30
tessaly_make_tone "$in/next.wav" 22050 1 16 1
echo "earlier output" >"$out/pulled.wav"

# A drop from a medium that fails at the first byte: refused in one box, the readable file listed.
e2e_read_fault_program "$faulty" "*/dead.wav" 0 "$program"
TESSALY=$faulty
tessaly_start
tessaly_drop "$in/dead.wav" "$in/readable.wav"
tessaly_answer_box "Sample Import Error" 1
e2e_wait_until 20 "the readable file was not listed" tessaly_shows "readable\.wav"
tessaly_close_and_expect_exit

# A conversion from a medium that fails after a megabyte. The bottom row is converted first.
e2e_read_fault_program "$faulty" "*/pulled.wav" 1048576 "$program"
tessaly_start
tessaly_drop "$in/next.wav" "$in/pulled.wav"
tessaly_convert "$out"
tessaly_answer_dialog "File Exists" TESSALY_EXISTS_OVERWRITE
tessaly_wait_file "$out/next.wav" 120
tessaly_wait_not_writing "$out" 60
e2e_wait_until 30 "no error line for the failing file" tessaly_shows "Error converting .*pulled"
[[ "$(cat "$out/pulled.wav")" == "earlier output" ]] || e2e_fail "the earlier output of the failing file changed"
tessaly_expect_no_partial_output pulled.wav
# The failed file is listed again, and the window still takes a command: Convert asks for a folder again.
tessaly_expect_text "pulled\.wav"
rm -f "$work/dialog-answer" "$work/dialog-calls"
e2e_click "$window" "${TESSALY_CONVERT_BUTTON[@]}"
e2e_wait_until 20 "the window did not answer Convert after the failed run" test -s "$work/dialog-calls"
tessaly_close_and_expect_exit
echo "a failing medium gave an import error and an error line, and the window answered"
