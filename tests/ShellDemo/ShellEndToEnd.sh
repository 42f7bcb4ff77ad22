#!/bin/bash
# End-to-end tests of the shell: the demonstration program runs on the virtual X display that
# orvo_add_xvfb_test provides and is driven and watched from outside.
# Usage: ShellEndToEnd.sh <demo program> <close-request sender>
set -u
demo=$1
close_request=$2
# shellcheck source=../support/xvfb/e2e-lib.sh
source "${ORVO_E2E_LIB:?run me through orvo_add_xvfb_test}"

source "$(dirname "${BASH_SOURCE[0]}")/shell-e2e.sh" shell-e2e

title="Orvo Shell Demo"

# ---- First run: the window, a click, a key, a second start, a screenshot, the close key ----
e2e_start "$work/first.out" "$demo"
first=$E2E_PID
window=$(e2e_wait_window "$title") || { fail "the main window appears with its title"; cat "$work/first.out"; exit 1; }
pass "the main window appears with its title"
check "the first frame is presented" e2e_wait_output "$work/first.out" "^first frame$"

e2e_focus "$window"
e2e_click "$window" 60 35
check "a click on the button reaches it" e2e_wait_output "$work/first.out" "^button clicked$"
e2e_key "$window" a
check "a key press reaches the focused control" e2e_wait_output "$work/first.out" "^key down 65$"
check "the typed character reaches the focused control" e2e_wait_output "$work/first.out" "^char 97$"

# A second start hands its command line to the running program and ends at once.
e2e_start "$work/second-start.out" "$demo" "song one.wav"
if e2e_wait_exit "$E2E_PID" 10; then
    check "a second start ends with exit code 0" test "$E2E_EXIT_CODE" = 0
fi
check "the second start opens no window of its own" test -z "$(grep "first frame" "$work/second-start.out")"
check "the running program receives the second start's command line" \
    e2e_wait_output "$work/first.out" "^remote .*OrvoShellDemo \"song one.wav\"$"

check "the window shows more than one colour" e2e_expect_not_blank "$window" "$work/window.png"

# Moved as a person drags it by its title bar: the window manager moves the frame. The program hears of the move
# before the close that follows, which comes to it after the move.
xdotool windowmove --sync "$window" 300 250
read -r left top width height < <(e2e_geometry "$window")
e2e_key "$window" alt+F4
if e2e_wait_exit "$first"; then
    check "Alt+F4 ends the program with exit code 0" test "$E2E_EXIT_CODE" = 0
else
    fail "Alt+F4 ends the program"
fi
check "the program left its message loop" e2e_wait_output "$work/first.out" "^exit$" 1

# ---- Second run: the placement is restored; the close box ends it ----
e2e_start "$work/second.out" "$demo"
second=$E2E_PID
window=$(e2e_wait_window "$title") || { fail "the window opens again"; exit 1; }
e2e_wait_output "$work/second.out" "^first frame$"
# The window shows before the window manager has told its frame, and takes the place and size it was left at once
# it knows the frame.
placed_as_left() {
    read -r left_again top_again width_again height_again < <(e2e_geometry "$window")
    E2E_SEEN="its client area at $left_again,$top_again, ${width_again}x$height_again"
    [[ "$left_again,$top_again ${width_again}x$height_again" == "$left,$top ${width}x$height" ]]
}
e2e_wait_until 10 "the window is not placed as it was left" placed_as_left
check "the window opens where it was left (its client area at $left_again,$top_again, was $left,$top)" \
    test "$left_again,$top_again" = "$left,$top"
# The size saved must not take in the window manager's frame, or the window grows by it at every start.
check "the window opens as large as it was left (${width_again}x$height_again, was ${width}x$height)" \
    test "${width_again}x$height_again" = "${width}x$height"
check "the close request is sent" "$close_request" "$window"
if e2e_wait_exit "$second"; then
    check "the close box ends the program with exit code 0" test "$E2E_EXIT_CODE" = 0
else
    fail "the close box ends the program"
fi

finish
