#!/usr/bin/env bash
# Output names edited in a long file table under a window manager, as a person does it: the wheel while a name
# is typed commits it to its own file, the wheel after a name was closed leaves the focus where it was, one
# Escape drops a typed name, Tab goes on past the last row in view, and End, Home and Page Down move through
# the table. The conversion that follows shows which file got which name.
set -euo pipefail
source "${ORVO_E2E_LIB:?}"
source "$(dirname "${BASH_SOURCE[0]}")/tessaly-e2e.sh"
tessaly_setup "$@"

# Ten rows are in view at once; a SLOT is a row in view, 0 the top one. The program takes the X events of its window
# in the order they came: the keys, clicks and wheel notches that follow a click or a notch act on what that one did,
# so nothing waits between them but where a person would look first (an editor opening, the table scrolling).
click_name() { tessaly_open_name_editor "$1"; }
click_path() { e2e_click "$window" $(tessaly_path_cell "$1"); }
# wheel SLOT BUTTON   One wheel notch (4 up, 5 down) over the name cell. The pointer rests there already, and a
# synchronous move to where it is would wait for a motion that never comes.
wheel() {
    xdotool mousemove --window "$window" $(tessaly_name_cell "$1") click "$2" || e2e_fail "cannot turn the wheel"
}
rename_open_editor() {
    e2e_key "$window" ctrl+a
    e2e_type "$window" "$1"
}
# table_scrolled BEFORE.png   True once the table has moved by a row or more since the picture BEFORE (a caret's blink
# changes a narrow strip only).
table_scrolled() {
    local area height
    e2e_screenshot "$window" "$work/now.png" || return 1
    area=$(e2e_changed_area "$1" "$work/now.png" 2>/dev/null) || { E2E_SEEN="no change"; return 1; }
    E2E_SEEN="a change in $area"
    height=${area#*x}
    ((${height%%+*} > 2 * TESSALY_ROWS[1]))
}

for ((i = 0; i < 30; i++)); do
    tessaly_make_tone "$(printf '%s/t%02d.wav' "$in" "$i")" 44100 1 16 0.05
done

tessaly_start
tessaly_drop "$in"/t*.wav
tessaly_wait_listed

# A name typed when the wheel turns goes to the file it was typed for; the next keys rename nothing.
click_name 1
rename_open_editor renamed.wav
wheel 1 5
e2e_key "$window" Return
e2e_type "$window" "x"
e2e_key "$window" Return
for _ in 1 2 3 4 5; do wheel 1 4; done

# After Escape the focus rests on the row; a wheel step over it must not open another row's editor.
click_name 2
e2e_key "$window" Escape
wheel 2 5
e2e_type "$window" "x"
e2e_key "$window" Return
for _ in 1 2 3 4 5; do wheel 2 4; done

# One Escape drops the typed name: the click elsewhere that follows commits nothing.
click_name 3
rename_open_editor gone.wav
e2e_key "$window" Escape
click_path 5

# Tab from the last row in view commits its name and opens the next one, scrolled into view.
e2e_key "$window" Home
click_name 9
rename_open_editor nine.wav
e2e_screenshot "$window" "$work/before-tab.png"
e2e_key "$window" Tab
e2e_wait_until "$E2E_TIMEOUT" "Tab did not scroll the next row into view" table_scrolled "$work/before-tab.png"
tessaly_wait_name_editor 9
rename_open_editor ten.wav
e2e_key "$window" Return

# End, Home and Page Down move through the table: the rows in view show the files they reach.
click_path 1
e2e_key "$window" End
click_name 9
rename_open_editor last.wav
e2e_key "$window" Return
e2e_key "$window" Home
click_name 0
rename_open_editor first.wav
e2e_key "$window" Return
click_path 0
e2e_key "$window" Next Next
click_name 9
rename_open_editor paged.wav
e2e_key "$window" Return

tessaly_convert "$out"
expected=()
for ((i = 0; i < 30; i++)); do
    case $i in
        0) expected+=(first.wav) ;; 1) expected+=(renamed.wav) ;;
        9) expected+=(nine.wav) ;; 10) expected+=(ten.wav) ;; 18) expected+=(paged.wav) ;; 29) expected+=(last.wav) ;;
        *) expected+=("$(printf 't%02d.wav' "$i")") ;;
    esac
done
for name in "${expected[@]}"; do
    tessaly_wait_file "$out/$name" 60
done
tessaly_wait_not_writing "$out" 60
tessaly_wait_all_converted
listed=$(ls -A "$out" | sort | tr '\n' ' ')
wanted=$(printf '%s\n' "${expected[@]}" | sort | tr '\n' ' ')
[[ "$listed" == "$wanted" ]] || e2e_fail "the output folder holds: $listed; expected: $wanted"
tessaly_close_and_expect_exit
echo "every name went to its own file"
