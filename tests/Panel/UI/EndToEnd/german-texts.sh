#!/usr/bin/env bash
# Under a German desktop the framework's own texts are German: the bar's remaining time reads in seconds
# ("Sekunden") while a run goes. Read from a picture of the window with tesseract.
set -euo pipefail
source "${ORVO_E2E_LIB:?}"
source "$(dirname "${BASH_SOURCE[0]}")/tessaly-e2e.sh"
tessaly_setup "$@"
command -v tesseract >/dev/null || e2e_fail "tesseract is missing (scripts/packages/endtoend.txt): the texts cannot be read" || exit 1
unset LC_ALL LC_MESSAGES LANGUAGE
export LANG=de_DE.UTF-8

mapfile -t fillers < <(tessaly_make_fillers 60)
tessaly_start
tessaly_drop "${fillers[@]}"
tessaly_convert "$out"
tessaly_wait_writing "$out" 60
# The estimate shows once the bar has moved. Only the bar is read: a whole window takes tesseract long.
PROGRESS_BAR_AREA=760x28+10+378
read_window() {
    e2e_screenshot "$window" "$work/run.png" &&
        convert "$work/run.png" -crop "$PROGRESS_BAR_AREA" +repage -resize 300% "$work/bar.png" &&
        OMP_THREAD_LIMIT=1 timeout 60 tesseract "$work/bar.png" "$work/run" --psm 7 >/dev/null 2>&1
}
shows_german_seconds() {
    read_window && grep -qiE 'Sekunde' "$work/run.txt"
}
e2e_wait_until 60 "no German remaining time in the bar" shows_german_seconds
grep -qiE 'Seconds? Remaining' "$work/run.txt" && e2e_fail "the English remaining time is shown"
tessaly_ask "Abort Conversion" 1 e2e_click "$window" "${TESSALY_CONVERT_BUTTON[@]}"
tessaly_wait_not_writing "$out" 60
tessaly_close_and_expect_exit
echo "the remaining time reads: $(grep -iE 'Sekunde' "$work/run.txt" | head -n 1)"
