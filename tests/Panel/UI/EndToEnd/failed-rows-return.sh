#!/usr/bin/env bash
# A run into a folder that turns read-only half-way: the files that fail come back into the table, so that a
# second Convert, once the folder can be written again, converts every one of them.
set -euo pipefail
source "${ORVO_E2E_LIB:?}"
source "$(dirname "${BASH_SOURCE[0]}")/tessaly-e2e.sh"
tessaly_setup "$@"

# Root writes into a folder without write permission; only the immutable flag stops it.
lock_folder() {
    if ((EUID == 0)); then chattr +i "$1"; else chmod a-w "$1"; fi
}
unlock_folder() {
    if ((EUID == 0)); then chattr -i "$1"; else chmod u+w "$1"; fi
}
# The folder must be writable again for the clean-up to remove it, whatever happened.
trap 'status=$?; unlock_folder "$out" 2>/dev/null || true; (exit $status); tessaly_cleanup' EXIT

tessaly_make_tone "$in/a.wav" 22050 1 16 1
tessaly_make_tone "$in/b.wav" 22050 1 16 1
tessaly_make_tone "$in/first.wav" 22050 1 16 1
# About 5 MB on a medium that stalls after its first megabyte while $hold exists: the folder turns read-only
# while the run waits for it.
tessaly_make_tone "$in/held.wav" 44100 2 16 30
tessaly_on_stalling_medium held.wav
sources=("$in/a.wav" "$in/b.wav" "$in/held.wav" "$in/first.wav")

tessaly_start
# The bottom row is converted first.
tessaly_drop "${sources[@]}"
tessaly_hold_once_listed held.wav
tessaly_convert "$out"
tessaly_wait_file_taken "$out" first.wav 60
# The run waits for the held file; the window shows it, so that its end shows after.
tessaly_wait_run_shown
lock_folder "$out"
rm "$hold"
# The held file cannot be named in the folder, and every later file fails at once; the run then ends.
tessaly_wait_run_ended
converted=$(ls "$out" | wc -l)
unlock_folder "$out"

# The failed rows came back at the end of the table, in the order they failed.
tessaly_convert "$out"
all_converted() {
    local source
    for source in "${sources[@]}"; do
        [[ -e "$out/${source##*/}" ]] || return 1
    done
}
e2e_wait_until 120 "a failed file was lost: $(ls "$out" | wc -l) outputs" all_converted
tessaly_wait_all_converted
tessaly_expect_no_partial_output
tessaly_close_and_expect_exit
echo "the failed rows came back: $converted file was converted before the folder turned read-only"
