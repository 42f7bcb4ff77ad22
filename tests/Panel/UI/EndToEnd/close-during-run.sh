#!/usr/bin/env bash
# Closing the window while a conversion runs asks first: "No" keeps the program open and the run goes on to
# the end; in a later run "Yes" aborts it and closes, leaving no partial output and the earlier output intact,
# also while the file being converted, and a file dropped meanwhile, are held in reads of a medium that stalls
# and never answers again.
set -euo pipefail
source "${ORVO_E2E_LIB:?}"
source "$(dirname "${BASH_SOURCE[0]}")/tessaly-e2e.sh"
tessaly_setup "$@"

# Long enough that the question comes while the file is still being written.
tessaly_make_tone "$in/long.wav" 192000 1 16 300
tessaly_make_tone "$in/later.wav" 22050 1 16 1
mapfile -t fillers < <(tessaly_make_fillers 200)
# The fillers are links to one file of several megabytes; its reads stall past the first megabyte once held, and
# so does reading the header of the late file.
tessaly_make_late_header_wav "$in/late-fill.wav" 1
tessaly_on_stalling_medium "*fill*.wav"

tessaly_start
tessaly_drop "$in/long.wav"
tessaly_convert "$out"
tessaly_wait_writing "$out" 60
tessaly_ask "Conversion in process" 2 e2e_key "$window" alt+F4 # No
# One close request asks once: the window's close and the quit that SDL sends after it are one request.
! e2e_wait_title "Conversion in process" 3 >/dev/null 2>&1 || e2e_fail "one close request asked a second time"
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the program closed although the answer was No"
tessaly_wait_file "$out/long.wav" 120
tessaly_wait_not_writing "$out" 60
tessaly_expect_wav "$out/long.wav" 1 "$(tessaly_expected_frames "$in/long.wav")"
earlier=$(sha256sum <"$out/long.wav")

# The top row is converted last: the run is stopped before it comes to later.wav.
tessaly_drop "$in/later.wav" "${fillers[@]}"
# Reading the fillers' headers at the drop stays within their first megabyte.
touch "$hold"
tessaly_drop "$in/late-fill.wav"
tessaly_convert "$out"
tessaly_wait_writing "$out" 60
tessaly_ask "Conversion in process" 1 e2e_key "$window" alt+F4 # Yes
# The held reads never return: the program ends without them.
e2e_wait_exit "$E2E_PID" 60
((E2E_EXIT_CODE == 0)) || e2e_fail "the program ended with exit code $E2E_EXIT_CODE"
[[ ! -e "$out/later.wav" ]] || e2e_fail "the run went on to its last file"
tessaly_expect_no_partial_output long.wav
[[ "$(sha256sum <"$out/long.wav")" == "$earlier" ]] || e2e_fail "the earlier output changed"
echo "closing during a run asked first"
