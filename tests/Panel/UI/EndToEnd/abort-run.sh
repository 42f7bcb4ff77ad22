#!/usr/bin/env bash
# Aborting a run: "Abort..." asks first, Yes stops the conversion half-way; what was converted is whole, the
# file being converted leaves nothing behind, and an earlier file that was to be overwritten later in the run
# is untouched.
set -euo pipefail
source "${ORVO_E2E_LIB:?}"
source "$(dirname "${BASH_SOURCE[0]}")/tessaly-e2e.sh"
tessaly_setup "$@"

tessaly_make_tone "$in/kept.wav" 22050 1 16 1
echo "earlier kept" >"$out/kept.wav"
mapfile -t fillers < <(tessaly_make_fillers 200)

tessaly_start
# The top row is converted last.
tessaly_drop "$in/kept.wav" "${fillers[@]}"
tessaly_convert "$out"
tessaly_answer_dialog "File Exists" TESSALY_EXISTS_OVERWRITE
tessaly_wait_writing "$out" 60
# The Convert button reads "Abort..." now.
tessaly_ask "Abort Conversion" 1 e2e_click "$window" "${TESSALY_CONVERT_BUTTON[@]}" # Yes
tessaly_wait_not_writing "$out" 60
sleep 0.5
[[ "$(cat "$out/kept.wav")" == "earlier kept" ]] || e2e_fail "the earlier kept.wav changed"
tessaly_expect_no_partial_output kept.wav
converted=$(ls "$out" | grep -c '^fill-' || true)
((converted < ${#fillers[@]})) || e2e_fail "the run was not stopped: all $converted files were converted"
tessaly_close_and_expect_exit
echo "aborted after $converted files without leaving a partial file"
