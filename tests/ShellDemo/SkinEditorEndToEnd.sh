#!/bin/bash
# End-to-end test of the skin editor: the demonstration program opens its application editor on a scratch
# skin-source folder; a control editor opened on the running button changes its label and moves it on screen,
# branches the button to a skin of its own (a second button keeps the old one) and switches a docking edge of
# its frame on and off again, each seen on the running button; the application editor adds a skin, renames it
# and adds a top-level control; the File menu exports the skin files; the exported files read back into the
# model they were written from, and the program started again on the folder shows the edited button.
# Usage: SkinEditorEndToEnd.sh <demo program> <close-request sender> <reload checker>
set -u
demo=$1
close_request=$2
reload_check=$3
# shellcheck source=../support/xvfb/e2e-lib.sh
source "${ORVO_E2E_LIB:?run me through orvo_add_xvfb_test}"

source "$(dirname "${BASH_SOURCE[0]}")/shell-e2e.sh" skin-editor-e2e

# Building the editor's controls takes seconds in a sanitizer build.
E2E_TIMEOUT=60
skins="$work/skins"
editor_title="Edit Application: OrvoShellDemo"

# wait_file FILE   Waits until the file exists (skin files are written aside and renamed, so one that exists is
# whole).
wait_file() {
    e2e_wait_until "$E2E_TIMEOUT" "no file $1" test -f "$1"
}

# title_matches ID PATTERN   True when the window's title matches the extended regular expression.
title_matches() {
    xdotool getwindowname "$1" 2>/dev/null | grep -Eq -- "$2"
}

# wait_title ID PATTERN   Waits until the window's title matches the extended regular expression.
wait_title() {
    e2e_wait_until "$E2E_TIMEOUT" "the title of window $1 never matched /$2/" title_matches "$1" "$2"
}

# type_at WINDOW PLACE TEXT   Clicks into the text box at PLACE, selects all of its text and types TEXT over it.
type_at() {
    e2e_focus "$1" && click_at "$1" "$2" && sleep 0.3 && xdotool key --delay 30 ctrl+a &&
        xdotool type --delay 30 -- "$3"
}

# pixel FILE.png X Y   Prints the colour of one pixel of the picture.
pixel() {
    convert "$1" -format "%[pixel:p{$2,$3}]" info:
}

# Where the editor's skin puts things, in window coordinates. The application editor: its menus along the top
# (File's first item "Export Skin Files"; Go To's second item "Child" opening the list of top-level controls),
# the skins list with its buttons, and the top-level controls' Add button at the bottom.
file_menu="33 13"
export_item="60 40"
goto_menu="94 13"
goto_child="107 49"
goto_first_top_level="360 49"
add_skin="71 182"
edit_skin="196 182"
third_skin_row="60 129"
add_control="89 866"
# The control editor: the same Go To menu, whose "Child" lists the children (the button first); its Class and
# Layout pages; on the Class page the string table's first row and its Edit button; on the Layout page the
# absolute offset of the X position.
goto_first_child="280 49"
class_page="100 66"
layout_page="280 66"
first_string_row="70 374"
edit_string="280 499"
x_position_offset="140 491"
# On the Looks page: the skin box, "Rename Skin..."; scrolled down by six notches of the wheel over the page
# (at "wheel_over"), the frame's "+" that opens its docked part, and then that part's "Top" edge.
looks_page="460 66"
skin_box="505x18+18+96"
rename_skin="281 296"
wheel_over="40 600"
frame_expand="405 661"
dock_top="160 748"
# The skin dialog (name, suffixes, OK), the control dialog (class, name, OK) and the string dialog (text, OK);
# the rename dialog (new name, "Branch To New Skin", OK).
skin_name="180 32"
skin_suffixes="180 77"
skin_ok="90 100"
control_class="180 32"
control_name="180 76"
control_ok="90 244"
string_text="180 76"
string_ok="90 184"
rename_name="180 76"
rename_branch="180 124"
rename_ok="90 172"
# In the demo's window: a point of the button where it starts (x 20 to 140) and one where it moves (x 80 to 200).
button_before="30 25"
button_after="190 25"

e2e_start "$work/demo.out" "$demo" --skin-editor "$skins"
demo_pid=$E2E_PID
editor=$(e2e_wait_window "$editor_title" 120 "$demo_pid") || { fail "the application editor opens"; finish; }
pass "the application editor opens"
main=$(e2e_wait_window "Orvo Shell Demo") || fail "the program's own window is shown too"
check "the editor is painted" e2e_wait_not_blank "$editor" "$work/editor.png"
e2e_screenshot "$main" "$work/demo-before.png"
read -r bx by <<<"$button_before"
read -r ax ay <<<"$button_after"
button_colour=$(pixel "$work/demo-before.png" "$bx" "$by")
background=$(pixel "$work/demo-before.png" "$ax" "$ay")
check "the button and the window behind it differ in colour" test "$button_colour" != "$background"

# ---- A control editor on the running button ----
e2e_focus "$editor"
choose "$editor" "$goto_menu" "$goto_child" "$goto_first_top_level"
window_editor=$(open_window "ROOT : ShellDemo.Window : mainControl") || { fail "the window's control editor opens"; finish; }
pass "the window's control editor opens"
e2e_focus "$window_editor"
choose "$window_editor" "$goto_menu" "$goto_child" "$goto_first_child"
button_editor=$(open_window "ShellDemo.Window:Default : ShellDemo.Button : button") ||
    { fail "the button's control editor opens from its parent's"; finish; }
pass "the button's control editor opens from its parent's"

e2e_focus "$button_editor"
click_at "$button_editor" "$first_string_row"
click_at "$button_editor" "$edit_string"
if dialog=$(open_window "Edit String"); then
    type_at "$dialog" "$string_text" "Go on"
    click_at "$dialog" "$string_ok"
    check "the string dialog closes" e2e_wait_gone "$dialog"
else
    fail "the button's label opens in the string dialog"
    finish
fi
check "the label edit reaches the button's other descriptor" wait_title "$button_editor" '^\(\*1\) '

click_at "$button_editor" "$layout_page"
sleep 1
type_at "$button_editor" "$x_position_offset" "80" && xdotool key Return
moved() {
    e2e_screenshot "$main" "$work/demo-moved.png" &&
        [[ "$(pixel "$work/demo-moved.png" "$bx" "$by")" == "$background" ]] &&
        [[ "$(pixel "$work/demo-moved.png" "$ax" "$ay")" == "$button_colour" ]]
}
check "a new X position moves the running button on screen at once" \
    e2e_wait_until "$E2E_TIMEOUT" "the button did not move on screen" moved

# ---- A second button of the same skin, added to the program's skin in the application editor ----
e2e_focus "$editor"
click_at "$editor" "$add_control"
if dialog=$(open_window "Add Control"); then
    type_at "$dialog" "$control_class" "ShellDemo.Button" && xdotool key Return
    type_at "$dialog" "$control_name" "spareButton"
    click_at "$dialog" "$control_ok"
    check "the control dialog closes for the second button" e2e_wait_gone "$dialog"
else
    fail "the control dialog opens for the second button"
    finish
fi
e2e_focus "$button_editor"

# ---- The looks page: the button branched to a skin of its own, a docking edge of its frame switched ----
click_at "$button_editor" "$looks_page"
sleep 1
click_at "$button_editor" "$rename_skin"
if dialog=$(open_window "Rename/Branch Skin"); then
    type_at "$dialog" "$rename_name" "Branched"
    click_at "$dialog" "$rename_branch"
    click_at "$dialog" "$rename_ok"
    check "the rename dialog closes" e2e_wait_gone "$dialog"
else
    fail "the rename dialog opens with the branch choices"
    finish
fi
shows_branched() {
    e2e_screenshot "$button_editor" "$work/looks.png" && e2e_read_text "$work/looks.png" "$skin_box" | grep -q Branched
}
check "the button wears the branched skin" e2e_wait_until "$E2E_TIMEOUT" "the skin box never showed it" shows_branched

e2e_focus "$button_editor"
for _ in 1 2 3 4 5 6; do xdotool mousemove --window "$button_editor" $wheel_over click 5 && sleep 0.3; done
sleep 1
click_at "$button_editor" "$frame_expand"
sleep 1
e2e_screenshot "$main" "$work/demo-framed.png"
click_at "$button_editor" "$dock_top"
redrawn() { e2e_screenshot "$main" "$work/demo-docked.png" && e2e_changed_area "$work/demo-framed.png" "$work/demo-docked.png" >/dev/null 2>&1; }
check "a docking edge switched on redraws the running button at once" \
    e2e_wait_until "$E2E_TIMEOUT" "the button never changed" redrawn
click_at "$button_editor" "$dock_top"
restored() {
    e2e_screenshot "$main" "$work/demo-undocked.png" &&
        ! e2e_changed_area "$work/demo-framed.png" "$work/demo-undocked.png" >/dev/null 2>&1
}
check "switched off again, the button looks as before" \
    e2e_wait_until "$E2E_TIMEOUT" "the button never went back" restored

# ---- The application editor: a skin added and renamed, a top-level control added ----
# The control editors opened above cover it: it is brought to the front as from the task bar.
e2e_focus "$editor"
click_at "$editor" "$add_skin"
if dialog=$(open_window "Add Skin"); then
    type_at "$dialog" "$skin_name" "Night"
    type_at "$dialog" "$skin_suffixes" "dark"
    click_at "$dialog" "$skin_ok"
    check "the skin dialog closes" e2e_wait_gone "$dialog"
else
    fail "the skin dialog opens for a new skin"
    finish
fi
check "the title marks the unsaved edit" wait_title "$editor" '\(\*\)$'

e2e_focus "$editor"
click_at "$editor" "$third_skin_row"
click_at "$editor" "$edit_skin"
if dialog=$(open_window "Edit Skin"); then
    type_at "$dialog" "$skin_name" "Evening"
    click_at "$dialog" "$skin_ok"
    check "the skin dialog closes after the rename" e2e_wait_gone "$dialog"
else
    fail "the skin dialog opens for the new skin"
    finish
fi

e2e_focus "$editor"
click_at "$editor" "$add_control"
if dialog=$(open_window "Add Control"); then
    type_at "$dialog" "$control_name" "helpPanel"
    click_at "$dialog" "$control_ok"
    check "the control dialog closes" e2e_wait_gone "$dialog"
else
    fail "the control dialog opens"
    finish
fi

# ---- Export through the File menu ----
e2e_focus "$editor"
click_at "$editor" "$file_menu"
sleep 1
click_at "$editor" "$export_item"
exported() { grep -q '"helpPanel"' "$skins/AppSkins/Application.dsc" 2>/dev/null; }
check "the export writes the descriptor" \
    e2e_wait_until "$E2E_TIMEOUT" "no export with the added control" exported
check "the export writes the editor's application skin" \
    wait_file "$skins/SharedComponents/Skins/Framework.Skinning.appskin"
check "the export writes the generated class registrations" \
    wait_file "$skins/GeneratedCode/ControlClassRegistrations.h"
check "the export reports no failure" test -z "$(xdotool search --name '^Export Failed$' 2>/dev/null)"
check "the saved editor drops the unsaved mark" wait_title "$editor" "^${editor_title}\$"
check "the button editor drops its unsaved mark" wait_title "$button_editor" '^ShellDemo'

# ---- The exported files read back ----
if "$reload_check" "$skins" "$work/reload" >"$work/reload.out" 2>&1; then
    pass "the exported files read back into the model they were written from"
else
    fail "the exported files read back into the model they were written from"
    cat "$work/reload.out"
fi
check "the demo's skin and its window control are exported" \
    grep -qx "control Demo mainControl ShellDemo.Window" "$work/reload.out"
check "the renamed skin is exported under its new name and suffix" grep -qx "skin Evening--dark" "$work/reload.out"
check "the old name is gone" bash -c "! grep -q Night '$work/reload.out'"
check "the added top-level control is exported in the renamed skin" \
    grep -q "^control Evening--dark helpPanel " "$work/reload.out"
check "the button's new label is exported" grep -q '"Go on"' "$skins/AppSkins/Application.dsc"
check "the button is exported in its branched skin" grep -q '"skin": "Branched"' "$skins/AppSkins/Application.dsc"
# Renaming every use of the skin would have given the second button the new name too.
spare_keeps_old_skin() {
    grep -A2 '"name": "spareButton"' "$skins/AppSkins/Application.dsc" | grep -q '"skin": "Default"'
}
check "the branch leaves the old skin exported beside the new one" spare_keeps_old_skin
check "the editor's own skin is exported with its dialogs" \
    grep -qx "control Framework.Skinning dialogAppSkinEditor Framework.Skinning.DialogAppSkinEditor" \
    "$work/reload.out"

# ---- Closing the program with the editors open ----
close_program() {
    check "the close request is sent" "$close_request" "$main"
    if e2e_wait_exit "$demo_pid" 60; then
        check "the program ends with exit code 0" test "$E2E_EXIT_CODE" = 0
    else
        fail "the program ends when its window is closed"
    fi
}
[[ -n "${main:-}" ]] && close_program

# ---- Started again on the folder: the exported skin, with the edited button ----
e2e_start "$work/demo-again.out" "$demo" --skin-editor "$skins"
demo_pid=$E2E_PID
if main=$(e2e_wait_window "Orvo Shell Demo" 120 "$demo_pid") && e2e_wait_not_blank "$main" "$work/demo-again.png"; then
    pass "the program starts again on the exported skin"
    e2e_wait_window "$editor_title" 120 "$demo_pid" >/dev/null || fail "the editor opens again"
    e2e_screenshot "$main" "$work/demo-again.png"
    check "the button starts where it was moved to" test "$(pixel "$work/demo-again.png" "$ax" "$ay")" = "$button_colour"
    check "the button shows its new label" differs "$work/demo-moved.png" "$work/demo-again.png"
    close_program
else
    fail "the program starts again on the exported skin"
    cat "$work/demo-again.out"
fi
finish
