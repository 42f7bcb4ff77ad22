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
mapfile -t fillers < <(tessaly_make_fillers 20)

tessaly_start
# The bottom row is converted first.
tessaly_drop "$in/a.wav" "$in/b.wav" "${fillers[@]}" "$in/first.wav"
tessaly_convert "$out"
tessaly_wait_file "$out/first.wav" 60
lock_folder "$out"
tessaly_wait_not_writing "$out" 60
# Every later file fails at once; the run then ends.
sleep 3
converted=$(ls "$out" | wc -l)
unlock_folder "$out"

# The failed rows came back at the end of the table, in the order they failed.
tessaly_convert "$out"
all_converted() {
    local source
    for source in "$in/a.wav" "$in/b.wav" "${fillers[@]}" "$in/first.wav"; do
        [[ -e "$out/${source##*/}" ]] || return 1
    done
}
e2e_wait_until 300 "a failed file was lost: $(ls "$out" | wc -l) outputs" all_converted
tessaly_wait_not_writing "$out" 60
sleep 1
tessaly_expect_no_partial_output
tessaly_close_and_expect_exit
echo "the failed rows came back: $converted files were converted before the folder turned read-only"
