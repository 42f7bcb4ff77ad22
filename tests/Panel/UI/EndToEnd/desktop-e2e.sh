# Helpers for the scenarios that need a desktop around the converter: a window manager that frames, focuses and
# stacks its windows, and a desktop scale. Source it after tessaly-e2e.sh.

# desktop_start_window_manager   Starts openbox on the display unless a window manager runs there already, and
# waits until it manages windows. It ends with the display, when the scenario ends.
desktop_start_window_manager() {
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
        return 0
    fi
    openbox --sm-disable >"$work/openbox.out" 2>&1 &
    e2e_wait_until "$E2E_TIMEOUT" "openbox did not start" \
        eval "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'"
}

# desktop_set_dpi DPI   Sets the desktop's scale as a desktop's settings do: the Xft.dpi X resource.
desktop_set_dpi() {
    printf 'Xft.dpi: %s\n' "$1" | xrdb -merge || e2e_fail "cannot set Xft.dpi"
}

# desktop_client_geometry WINDOW   Prints "X Y WIDTH HEIGHT" of the window's client area on the screen.
desktop_client_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
                             /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}

# desktop_wait_viewable WINDOW   Waits until the window is mapped and viewable.
desktop_viewable() {
    xwininfo -id "$1" 2>/dev/null | grep -q IsViewable
}
desktop_wait_viewable() {
    e2e_wait_until "${2:-$E2E_TIMEOUT}" "window $1 is not shown" desktop_viewable "$1"
}

# Under a window manager a box is a child of its frame, not of the root window: the box is looked for in the whole
# tree. (Replaces the harness's root-children look-up for the scenarios that start a window manager.)
tessaly_box_id() {
    xwininfo -root -tree 2>/dev/null | awk -v title="\"$1\":" 'index($0, title) { print $1; exit }'
}
