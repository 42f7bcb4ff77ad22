#!/bin/bash
# End-to-end test of the framework's combo boxes in real windows under a window manager: in the skin editor of
# the demonstration program, the application editor's language box (a checked combo box), the Add Control
# dialog's class box (an editable combo box) and the control editor's size reference box (a drop-down list)
# each open their list and choose an item, once by mouse and once by keyboard. The button's font family chosen in
# the control editor's family box once its font name is overridden, its look chosen in the look box (both
# drop-down lists) and its label edited there show on the running button at once; the export writes them, and the
# program started again on the exported folder shows the button as edited.
# Usage: SkinEditorCombosEndToEnd.sh <demo program> <close-request sender>
set -u
demo=$1
close_request=$2
# shellcheck source=../support/xvfb/e2e-lib.sh
source "${ORVO_E2E_LIB:?run me through orvo_add_xvfb_test}"

source "$(dirname "${BASH_SOURCE[0]}")/shell-e2e.sh" skin-editor-combos-e2e

E2E_TIMEOUT=60
skins="$work/skins"

# show_page WINDOW PAGE AREA   Clicks a page's tab at PAGE and waits until AREA, which shows something else on the
# page before, has changed: the program draws the whole page at once.
show_page() {
    grab "$1" "$3" "$work/page-before.png" && click_at "$1" "$2" &&
        e2e_wait_until 10 "the page stays as it was" changed_from "$1" "$3" "$work/page.png" "$work/page-before.png"
}

# try_combo NAME WINDOW COMBO FACE LIST ROW KEYS...   Drives one combo box: a click at COMBO ("x y") opens its
# list, which covers the area LIST ("x y w h"); a click on the row at ROW chooses an item and closes the list,
# and the combo box's text area FACE shows it. Then the keys open the list again from the keyboard (the first
# key), move in it and choose (the last key), and the combo box shows another item.
try_combo() {
    local name=$1 window=$2 combo=$3 face=$4 list=$5 row=$6
    shift 6
    # The pointer stays off the areas compared: a control under it shows its hover look.
    xdotool mousemove 1 1
    grab "$window" "$list" "$work/$name-closed.png"
    grab "$window" "$face" "$work/$name-face0.png"

    e2e_focus "$window" 2>/dev/null || true
    click_at "$window" "$combo"
    check "$name: a click opens the list" e2e_wait_until 10 "the list stays closed" \
        changed_from "$window" "$list" "$work/$name-open.png" "$work/$name-closed.png"
    # Nothing tells that the list will not close by itself: it would within half a second.
    sleep 0.5
    check "$name: the list stays open" changed_from "$window" "$list" "$work/$name-open.png" "$work/$name-closed.png"
    click_at "$window" "$row"
    xdotool mousemove 1 1
    check "$name: a click on a row closes the list" e2e_wait_until 10 "the list stays open" \
        shows_as "$window" "$list" "$work/$name-after.png" "$work/$name-closed.png"
    check "$name: the combo box shows the chosen item" \
        changed_from "$window" "$face" "$work/$name-face1.png" "$work/$name-face0.png"

    xdotool key --delay 30 -- "$1"
    shift
    check "$name: a key opens the list" e2e_wait_until 10 "the list stays closed" \
        changed_from "$window" "$list" "$work/$name-open.png" "$work/$name-closed.png"
    xdotool key --delay 100 -- "$@"
    check "$name: keys choose an item and close the list" e2e_wait_until 10 "the list stays open" \
        shows_as "$window" "$list" "$work/$name-after.png" "$work/$name-closed.png"
    check "$name: the combo box shows the item chosen by keys" \
        changed_from "$window" "$face" "$work/$name-face2.png" "$work/$name-face1.png"
}

# Where the editor's skin puts things, in window coordinates.
# The application editor: the language box, the area its open list covers and its fourth row; the top-level
# controls' Add button; the Go To menu whose "Child" lists the top-level controls.
language_box="340 522"
language_face="30 514 300 16"
language_list="10 536 490 150"
language_row="60 589"
add_control="89 866"
goto_menu="94 13"
goto_child="107 49"
goto_first_top_level="360 49"
goto_first_child="280 49"
# The Add Control dialog: the class box's arrow, its text, the area its open list covers, its third row and Cancel.
class_arrow="345 33"
class_text="170 33"
class_face="8 25 300 16"
class_list="6 46 330 40"
class_row="60 83"
cancel="265 244"
# The control editor: its Layout page, the X size reference box, the area of its open list and its first row.
# The list opens upwards: below the box there is less room than the list's skin allows it.
layout_page="280 66"
size_reference="270 732"
size_face="30 724 300 16"
size_list="30 690 480 30"
size_row="60 697"
# Also on the Layout page: the check button that overrides the font name, and the family box below it with the
# area of its open list and its row "Courier"; the keys then choose "Courier New" a row on.
font_name="280 139"
font_name_face="24 133 500 15"
family_box="530 268"
family_face="24 263 480 14"
family_list="22 282 516 108"
family_row="60 302"
# The control editor's Looks page: the box of the look shown in the button's first state, the part of its open
# list above the look's preview (which shows the chosen look) and its row "demoLabelLook" (a look without a
# fill); the keys then choose "demoPressedLook" two rows on.
looks_page="460 66"
look_box="530 244"
look_face="22 236 500 16"
look_list="22 256 518 80"
look_row="80 406"
# The control editor's Class page, its string table's first row (and the row's area) and Edit button; the string
# dialog's text box (and its area) and OK; the application editor's File menu and its Export item; the demo
# window's button.
class_page="100 66"
first_string_row="70 374"
first_string_face="24 368 440 12"
edit_string="280 499"
string_text="180 76"
string_text_face="4 67 352 20"
string_ok="90 184"
file_menu="33 13"
export_item="60 40"
button_area="20 20 120 30"

# choose_font   On the button's Layout page, the font name overridden and a family chosen by mouse and then
# another by keys each draw the running button's label at once.
choose_font() {
    xdotool mousemove 1 1
    grab "$main" "$button_area" "$work/button-font0.png"
    grab "$button_editor" "$font_name_face" "$work/font-name0.png"
    click_at "$button_editor" "$font_name"
    xdotool mousemove 1 1
    check "a click switches the font name's override on" e2e_wait_until 10 "the override stays off" \
        changed_from "$button_editor" "$font_name_face" "$work/font-name1.png" "$work/font-name0.png"
    try_combo family "$button_editor" "$family_box" "$family_face" "$family_list" "$family_row" Down Down Return
    xdotool mousemove 1 1
    check "the running button draws its label in the family chosen" e2e_wait_until 20 "the button kept its font" \
        changed_from "$main" "$button_area" "$work/button-font1.png" "$work/button-font0.png"
}

# choose_look   On the button's Looks page, a look chosen by mouse and then another by keys each show on the
# running button at once.
choose_look() {
    xdotool mousemove 1 1
    grab "$main" "$button_area" "$work/button-look0.png"
    check "a click shows the Looks page" show_page "$button_editor" "$looks_page" "$look_face"
    try_combo look "$button_editor" "$look_box" "$look_face" "$look_list" "$look_row" Down Down Return
    xdotool mousemove 1 1
    check "the running button shows the look chosen" e2e_wait_until 20 "the button kept its look" \
        changed_from "$main" "$button_area" "$work/button-look1.png" "$work/button-look0.png"
}

# edit_label   In the button's control editor: the label becomes "Go on" through the string dialog; the running
# button shows it at once; the export writes it.
edit_label() {
    [[ -n "${main:-}" ]] && grab "$main" "$button_area" "$work/button-before.png"
    check "a click shows the Class page" show_page "$button_editor" "$class_page" "$first_string_face"
    click_at "$button_editor" "$first_string_row"
    click_at "$button_editor" "$edit_string"
    local dialog
    if ! dialog=$(open_window "Edit String"); then
        fail "the button's label opens in the string dialog"
        return
    fi
    e2e_focus "$dialog" 2>/dev/null || true
    # The ID box holds the focus when the dialog opens; a click in the text box takes it there. The pointer is on the
    # text box first, so that the box's look under it is no sign of the focus.
    xdotool mousemove 1 1
    grab "$dialog" "$string_text_face" "$work/string-text0.png"
    point_at "$dialog" "$string_text"
    e2e_wait_until 10 "the text box shows no pointer over it" \
        changed_from "$dialog" "$string_text_face" "$work/string-text1.png" "$work/string-text0.png"
    xdotool click 1
    check "a click in the text box gives it the focus" e2e_wait_until 10 "the text box has not the focus" \
        changed_from "$dialog" "$string_text_face" "$work/string-text2.png" "$work/string-text1.png"
    xdotool key --delay 30 ctrl+a && xdotool type --delay 30 -- "Go on"
    click_at "$dialog" "$string_ok"
    check "the string dialog closes" e2e_wait_gone "$dialog"
    xdotool mousemove 1 1
    check "the running button shows the edited label at once" e2e_wait_until 20 "the button kept its label" \
        changed_from "$main" "$button_area" "$work/button-after.png" "$work/button-before.png"
    # The control editors cover the application editor; the window manager raises the one activated, and what was
    # covered shows once the program has drawn it.
    xdotool windowactivate --sync "$editor" 2>/dev/null || xdotool windowraise "$editor"
    e2e_wait_drawn "$work/screen.png"
    grab "$editor" "$(around "$export_item")" "$work/file-menu0.png"
    click_at "$editor" "$file_menu"
    e2e_wait_until 10 "the File menu does not open" \
        changed_from "$editor" "$(around "$export_item")" "$work/file-menu1.png" "$work/file-menu0.png"
    click_at "$editor" "$export_item"
    check "the export writes the edited label" e2e_wait_until "$E2E_TIMEOUT" "no export with the label" \
        grep -q '"Go on"' "$skins/AppSkins/Application.dsc"
}

e2e_start "$work/demo.out" "$demo" --skin-editor "$skins"
demo_pid=$E2E_PID
editor=$(open_window "Edit Application: OrvoShellDemo") || { fail "the application editor opens"; finish; }
main=$(e2e_wait_window "Orvo Shell Demo") || fail "the program's own window is shown too"

# ---- A checked combo box: the application's languages ----
try_combo language "$editor" "$language_box" "$language_face" "$language_list" "$language_row" Down Down Down Return

# ---- An editable combo box: the class of a new control ----
e2e_focus "$editor"
click_at "$editor" "$add_control"
if dialog=$(open_window "Add Control"); then
    # The text box holds the focus; Down there opens the list.
    try_combo class "$dialog" "$class_arrow" "$class_face" "$class_list" "$class_row" Down Down Return
    click_at "$dialog" "$class_text"
    click_at "$dialog" "$cancel"
    check "the control dialog closes" e2e_wait_gone "$dialog"
else
    fail "the control dialog opens"
fi

# ---- A drop-down list: the reference of a control's width ----
e2e_focus "$editor"
choose "$editor" "$goto_menu" "$goto_child" "$goto_first_top_level"
if window_editor=$(open_window "ROOT : ShellDemo.Window : mainControl"); then
    e2e_focus "$window_editor"
    choose "$window_editor" "$goto_menu" "$goto_child" "$goto_first_child"
    if button_editor=$(open_window "ShellDemo.Window:Default : ShellDemo.Button : button"); then
        e2e_focus "$button_editor"
        check "a click shows the Layout page" show_page "$button_editor" "$layout_page" "$size_face"
        try_combo size "$button_editor" "$size_reference" "$size_face" "$size_list" "$size_row" Down Down Return
        [[ -n "${main:-}" ]] && { choose_font; choose_look; }
        edit_label
        check "the export writes the font family chosen" grep -q '"Courier New"' "$skins/AppSkins/Application.dsc"
    else
        fail "the button's control editor opens"
    fi
else
    fail "the window's control editor opens"
fi

close_program() {
    check "the close request is sent" "$close_request" "$main"
    if e2e_wait_exit "$demo_pid" 60; then
        check "the program ends with exit code 0" test "$E2E_EXIT_CODE" = 0
    else
        fail "the program ends when its window is closed"
    fi
}
[[ -n "${main:-}" ]] || finish
close_program

# ---- Started again on the exported folder: the button as it was edited ----
# The last picture of the running button holds every edit: the font family and the look chosen by keys and the
# new label.
e2e_start "$work/demo-again.out" "$demo" --skin-editor "$skins"
demo_pid=$E2E_PID
if main=$(open_window "Orvo Shell Demo"); then
    open_window "Edit Application: OrvoShellDemo" >/dev/null || fail "the editor opens again"
    xdotool mousemove 1 1
    check "the next start shows the button as edited" e2e_wait_until 20 "the button is not as it was edited" \
        shows_as "$main" "$button_area" "$work/button-again.png" "$work/button-after.png"
    check "the next start does not show the button as it first was" \
        changed_from "$main" "$button_area" "$work/button-again.png" "$work/button-look0.png"
    close_program
else
    fail "the program starts again on the exported folder"
    cat "$work/demo-again.out"
fi
finish
