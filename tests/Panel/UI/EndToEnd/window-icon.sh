#!/usr/bin/env bash
# The program's icon is on every window it shows: the main window and a dialog give the window manager the same
# 64x64 icon (_NET_WM_ICON).
set -euo pipefail
source "${ORVO_E2E_LIB:?}"
source "$(dirname "${BASH_SOURCE[0]}")/tessaly-e2e.sh"
tessaly_setup "$@"

# icon_of WINDOW   Prints the sizes of the icons the window gives the window manager, one a line.
icon_of() {
    xprop -id "$1" _NET_WM_ICON 2>/dev/null | grep -o 'Icon ([0-9]* x [0-9]*)' || true
}

tessaly_start
main_icon=$(icon_of "$window")
[[ "$main_icon" == "Icon (64 x 64)" ]] || e2e_fail "the main window's icon: '${main_icon:-none}'"

tessaly_menu TESSALY_MENU_HELP TESSALY_MENU_ABOUT
dialog=$(e2e_wait_title "About")
dialog_icon=$(icon_of "$dialog")
[[ "$dialog_icon" == "$main_icon" ]] || e2e_fail "the About dialog's icon: '${dialog_icon:-none}'"
e2e_point "$dialog" "${TESSALY_ABOUT_OK[@]}" || e2e_fail "cannot point at OK"
xdotool click 1 || e2e_fail "cannot click OK"
e2e_wait_gone "$dialog" || e2e_fail "the About dialog is still shown"
tessaly_close_and_expect_exit
echo "the main window and the About dialog show the program's icon"
