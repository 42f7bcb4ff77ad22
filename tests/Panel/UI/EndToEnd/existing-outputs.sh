#!/usr/bin/env bash
# Outputs that exist already: "Convert..." chosen from the File menu asks about each one from the top row down;
# Overwrite replaces the first, Skip keeps the second, and Skip with "Apply To All" keeps the third and answers
# for the fourth without asking.
set -euo pipefail
source "${ORVO_E2E_LIB:?}"
source "$(dirname "${BASH_SOURCE[0]}")/tessaly-e2e.sh"
tessaly_setup "$@"

for name in A B C D; do
    tessaly_make_tone "$in/$name.wav" 22050 1 16 0.2
    echo "earlier $name" >"$out/$name.wav"
done

tessaly_start
tessaly_drop "$in/A.wav" "$in/B.wav" "$in/C.wav" "$in/D.wav"
printf '%s\n' "$out" >"$work/dialog-answer"
tessaly_menu TESSALY_MENU_FILE TESSALY_MENU_CONVERT

tessaly_answer_dialog "File Exists" TESSALY_EXISTS_OVERWRITE
tessaly_answer_dialog "File Exists" TESSALY_EXISTS_SKIP
tessaly_answer_dialog "File Exists" TESSALY_EXISTS_APPLY_TO_ALL TESSALY_EXISTS_SKIP
# The answer for all covers the last file: no fourth question comes. Nothing tells that one never will: a question
# would have shown within a second.
sleep 1
[[ -z "$(e2e_window_by_title "File Exists")" ]] || e2e_fail "a fourth question came after Apply To All"

tessaly_wait_not_writing "$out" 60
deadline=$((SECONDS + 60))
until ! grep -q "earlier A" "$out/A.wav" 2>/dev/null; do
    ((SECONDS <= deadline)) || { e2e_fail "A.wav was not overwritten"; exit 1; }
    sleep 0.1
done
tessaly_wait_not_writing "$out" 60
# The skipped rows stay listed; a close before the window has heard that the run ended would ask about the run.
# This start's first run: its bar was empty before.
tessaly_wait_progress_full
tessaly_expect_wav "$out/A.wav" 1 "$(tessaly_expected_frames "$in/A.wav")"
for name in B C D; do
    [[ "$(cat "$out/$name.wav")" == "earlier $name" ]] || e2e_fail "$name.wav changed although it was skipped"
done
listed=$(ls -A "$out" | sort | tr '\n' ' ')
[[ "$listed" == "A.wav B.wav C.wav D.wav " ]] || e2e_fail "the output folder holds: $listed"
tessaly_close_and_expect_exit
echo "asked about existing outputs and kept the skipped ones"
