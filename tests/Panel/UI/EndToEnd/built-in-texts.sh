#!/usr/bin/env bash
# The framework's built-in texts as a person sees them, in the desktop's language: the edit menu of the output
# name's editor (a right click) reads "Cut", "Copy", "Paste", "Delete" in English and "Ausschneiden", "Kopieren",
# "Einfügen", "Löschen" in German. The texts are read off the screen.
set -euo pipefail
source "${ORVO_E2E_LIB:?}"
source "$(dirname "${BASH_SOURCE[0]}")/tessaly-e2e.sh"
tessaly_setup "$@"

case $LANG in
de_*) expected=(Ausschneiden Kopieren Einfügen Löschen) ;;
*) expected=(Cut Copy Paste Delete) ;;
esac

tessaly_make_tone "$in/tone.wav" 22050 1 16 0.2
tessaly_start
tessaly_drop "$in/tone.wav"
tessaly_wait_listed
tessaly_open_name_editor 0
# The pointer rests where the menu is asked for, so that only the menu changes the picture. Moved there, it is over
# the editor, no longer over the row, and the row shows without its hover.
row_look() { tessaly_area_colour $(tessaly_path_cell 0); }
hovered=$(row_look)
row_left() {
    E2E_SEEN="#$(row_look) on the row"
    [[ "$E2E_SEEN" != "#$hovered on the row" ]]
}
e2e_point "$window" "${TESSALY_FIRST_NAME_LEFT[@]}"
e2e_wait_until "$E2E_TIMEOUT" "the row did not take the pointer's move onto its editor" row_left
e2e_screenshot "$window" "$work/before-menu.png"
e2e_click "$window" "${TESSALY_FIRST_NAME_LEFT[@]}" 3
# The menu changes an area wider and taller than a row; the editor's caret, blinking, only a narrow strip of it.
menu_shown() {
    local width height
    e2e_screenshot "$window" "$work/menu.png" || return 1
    area=$(e2e_changed_area "$work/before-menu.png" "$work/menu.png" 2>/dev/null) || { E2E_SEEN="no change"; return 1; }
    E2E_SEEN="a change in $area"
    width=${area%%x*} height=${area#*x}
    ((width > 2 * TESSALY_ROWS[1] && ${height%%+*} > 2 * TESSALY_ROWS[1]))
}
e2e_wait_until "$E2E_TIMEOUT" "no edit menu opened on a right click in the name's editor" menu_shown
seen=$(e2e_read_text "$work/menu.png" "$area" | tr '\n' ' ')
echo "the edit menu reads under LANG=$LANG: $seen"

missing=()
for text in "${expected[@]}"; do
    grep -qw -- "$text" <<<"$seen" || missing+=("$text")
done
((${#missing[@]} == 0)) || e2e_fail "the edit menu lacks ${missing[*]}: it reads $seen"
e2e_key "$window" Escape
e2e_key "$window" Escape
tessaly_close_and_expect_exit
echo "the built-in texts show in the desktop's language"
