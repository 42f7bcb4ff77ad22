#!/usr/bin/env bash
# The menu bar and the desktop's clipboard under a window manager: Escape and a press on "File" dragged off and
# released outside close the menu, and Ctrl+C / Ctrl+V in an output name go through the clipboard to and from
# another program. The conversion that follows shows the pasted name.
set -euo pipefail
source "${ORVO_E2E_LIB:?}"
source "$(dirname "${BASH_SOURCE[0]}")/tessaly-e2e.sh"
tessaly_setup "$@"

# clipboard_holds TEXT   True while the desktop's clipboard holds the text.
clipboard_holds() {
    E2E_SEEN="'$(xclip -o -selection clipboard 2>/dev/null || true)'"
    [[ "$E2E_SEEN" == "'$1'" ]]
}

for i in 0 1 2 3 4 5; do
    tessaly_make_tone "$in/t0$i.wav" 44100 1 16 0.05
done

tessaly_start
tessaly_drop "$in"/t*.wav
tessaly_wait_listed

# Escape closes the open "File" menu, and so does a press on "File" dragged off and released outside: a click
# where "Convert..." would be then starts nothing.
e2e_click "$window" "${TESSALY_MENU_FILE[@]}"
tessaly_wait_drop_down TESSALY_MENU_CONVERT
e2e_key "$window" Escape
tessaly_wait_drop_down_gone TESSALY_MENU_CONVERT
e2e_click "$window" "${TESSALY_MENU_CONVERT[@]}"
xdotool mousemove --sync --window "$window" "${TESSALY_MENU_FILE[@]}" mousedown 1
tessaly_wait_drop_down TESSALY_MENU_CONVERT
xdotool mousemove --sync --window "$window" 400 450 mouseup 1
tessaly_wait_drop_down_gone TESSALY_MENU_CONVERT
e2e_click "$window" "${TESSALY_MENU_CONVERT[@]}"
# Nothing may start: a folder dialog called would have written its call within a second.
sleep 1
[[ ! -e "$work/dialog-calls" ]] || e2e_fail "a menu left open started a conversion: $(cat "$work/dialog-calls")"

# The clipboard: the editor's copy reaches another program, that program's text comes back with Ctrl+V.
tessaly_open_name_editor 4
e2e_key "$window" ctrl+a ctrl+c
e2e_wait_until "$E2E_TIMEOUT" "the clipboard did not take the copied name" clipboard_holds t04.wav
e2e_key "$window" Escape
printf '%s' "pasted.wav" | xclip -selection clipboard
e2e_wait_until "$E2E_TIMEOUT" "the other program did not take the clipboard" clipboard_holds pasted.wav
tessaly_open_name_editor 5
e2e_key "$window" ctrl+a ctrl+v
e2e_key "$window" Return

tessaly_convert "$out"
for name in t00.wav t01.wav t02.wav t03.wav t04.wav pasted.wav; do
    tessaly_wait_file "$out/$name" 60
done
tessaly_wait_not_writing "$out" 60
tessaly_wait_all_converted
listed=$(ls -A "$out" | sort | tr '\n' ' ')
[[ "$listed" == "pasted.wav t00.wav t01.wav t02.wav t03.wav t04.wav " ]] || e2e_fail "the output folder holds: $listed"
tessaly_close_and_expect_exit
echo "the menus closed and the clipboard went both ways"
