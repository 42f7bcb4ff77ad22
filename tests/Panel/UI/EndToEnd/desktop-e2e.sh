# Helpers for the scenarios that need a desktop around the converter: a window manager that frames, focuses and
# stacks its windows, and a desktop scale. Source it after tessaly-e2e.sh.

# desktop_start_window_manager   Starts openbox on the display unless a window manager runs there already, and
# waits until it manages windows. It ends with the display, when the scenario ends.
desktop_start_window_manager() {
    ! desktop_window_manager_runs || return 0
    local attempt pid
    for attempt in 1 2 3 4 5; do
        openbox --sm-disable >"$work/openbox.out" 2>&1 &
        pid=$!
        # A busy display server can turn the first connection away: openbox then ends at once and is started again.
        e2e_wait_until 60 "openbox did not start" eval "desktop_window_manager_runs || ! kill -0 $pid 2>/dev/null"
        desktop_window_manager_runs && return 0
        sleep 1
    done
    cat "$work/openbox.out" >&2
    e2e_fail "openbox did not start in five tries"
}

desktop_window_manager_runs() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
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

# desktop_ask TITLE COMMAND...   Runs COMMAND (a key or click that makes the program ask) until the box TITLE shows;
# a box whose forked copy hung before it showed (see tessaly_ask) is ended and COMMAND run again, three times at most.
desktop_ask() {
    local title=$1 attempt
    shift
    for attempt in 1 2 3; do
        "$@" || return 1
        tessaly_wait_box_or_hung_copy "$title" && return 0
        echo "e2e: the copy showing '$title' hung before its box appeared; it is ended" >&2
        pkill -9 -P "$E2E_PID" -x "$(basename "$TESSALY")" || true
        sleep 0.5
    done
    e2e_fail "no message box '$title' in three tries"
}

# desktop_box_key TITLE KEY   Presses KEY in the message box TITLE, as a person would once the window manager gave it
# the focus (the box keeps its own input window, which xdotool's focus test does not see).
desktop_box_key() {
    local box
    box=$(tessaly_wait_box "$1")
    xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus "$box" 2>/dev/null || true
    sleep 0.3
    xdotool key --clearmodifiers "$2" || e2e_fail "cannot press $2 in '$1'"
}
