#!/bin/bash
# End-to-end test of the OpenGL renderer on screen: the demonstration program's window drawn with OpenGL
# ("--opengl", through Mesa's GLX) looks like the same window drawn with the 2D renderer, its label's Latin,
# Japanese and Korean text included; with the skin editor open, a dialog opened and closed and the editor
# closed, the main window draws its text again and the program ends cleanly.
# Usage: GLRendererEndToEnd.sh <demo program> <close-request sender>
# With E2E_KEEP_SCREENSHOTS naming a folder, the pictures taken are copied there to be looked at.
set -u
demo=$1
close_request=$2
# shellcheck source=../support/xvfb/e2e-lib.sh
source "${ORVO_E2E_LIB:?run me through orvo_add_xvfb_test}"

source "$(dirname "${BASH_SOURCE[0]}")/shell-e2e.sh" gl-renderer-e2e
# Building the skin editor's controls takes seconds in a sanitizer build.
E2E_TIMEOUT=60

title="Orvo Shell Demo"
editor_title="Edit Application: OrvoShellDemo"
# The tolerance of the comparison. Two font engines place the same glyphs up to two pixels apart, so both
# pictures are first blurred (a Gaussian of 2 pixels); then pixels whose colour differs by more than 20% in a
# channel count as different, and at most these many may: in the whole 320x200 window, and in the label
# (20,70 200x24) that holds the three scripts. Measured: 17 in each; the label without its Japanese and Korean
# words gives 215.
blur="0x2"
fuzz="20%"
window_tolerance=80
label_tolerance=60
label_area="200x24+20+70"
# The add-skin button of the application editor, which opens a modal dialog.
add_skin="71 182"

# not_blank WINDOW FILE.png   True when a screenshot of the window shows more than one colour.
not_blank() {
    e2e_expect_not_blank "$1" "$2" 2>/dev/null
}

# start_demo OUTPUT MODE args...   Starts the demo drawing with the 2D renderer (MODE 2d) or OpenGL (MODE gl).
start_demo() {
    local output=$1 mode=$2
    shift 2
    # Each run starts from the skin's own placement, not from where the run before left its window.
    XDG_CONFIG_HOME="$work/config-$(basename "$output" .out)"
    mkdir -p "$XDG_CONFIG_HOME"
    if [[ "$mode" == gl ]]; then
        # Mesa's driver stays loaded to the end, so that the leak checker can tell its allocations from the
        # program's own; unloaded at exit it would leave them to an unknown module.
        local driver
        driver=$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n 1)
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" LD_PRELOAD="$driver" \
            e2e_start "$output" "$demo" --opengl "$@"
    else
        e2e_start "$output" "$demo" "$@"
    fi
}

# stop_demo WINDOW PID WHAT   Closes the window as its close box does and expects a clean end.
stop_demo() {
    check "$3: the close request is sent" "$close_request" "$1"
    if e2e_wait_exit "$2" 60; then
        check "$3: the program ends with exit code 0" test "$E2E_EXIT_CODE" = 0
    else
        fail "$3: the program ends when its window is closed"
    fi
}

# shoot MODE   Runs the demo in the mode, saves its window as MODE.png once its first frame is on screen and
# closes it again.
shoot() {
    local mode=$1 pid window
    start_demo "$work/$mode.out" "$mode"
    pid=$E2E_PID
    if ! window=$(e2e_wait_window "$title" "$E2E_TIMEOUT" "$pid"); then
        fail "$mode: the main window appears"
        return
    fi
    check "$mode: the first frame is presented" e2e_wait_output "$work/$mode.out" "^first frame$"
    sleep 1
    check "$mode: the window shows more than one colour" not_blank "$window" "$work/$mode.png"
    stop_demo "$window" "$pid" "$mode"
}

# differing A.png B.png [CROP]   Prints how many pixels of the two blurred pictures (or of the crop of both)
# differ by more than the tolerance.
differing() {
    local crop=${3:+-crop $3 +repage}
    # shellcheck disable=SC2086 # the crop is two words, or none
    convert "$1" -blur "$blur" $crop "$work/a-blurred.png" && convert "$2" -blur "$blur" $crop "$work/b-blurred.png" &&
        compare -metric AE -fuzz "$fuzz" "$work/a-blurred.png" "$work/b-blurred.png" null: 2>&1 | sed 's/[^0-9].*//'
}
within() { (($1 <= $2)); }

# ---- The same window drawn by both renderers ----
shoot 2d
shoot gl
if [[ -f "$work/2d.png" && -f "$work/gl.png" ]]; then
    check "both windows have the same size" \
        test "$(identify -format '%wx%h' "$work/2d.png")" = "$(identify -format '%wx%h' "$work/gl.png")"
    whole=$(differing "$work/2d.png" "$work/gl.png")
    label=$(differing "$work/2d.png" "$work/gl.png" "$label_area")
    echo "differing pixels: $whole in the window (at most $window_tolerance), $label in the label" \
        "(at most $label_tolerance)"
    check "the OpenGL window looks like the 2D one" within "${whole:-999999}" "$window_tolerance"
    check "the label's three scripts look alike" within "${label:-999999}" "$label_tolerance"
    convert "$work/gl.png" -crop "$label_area" +repage "$work/gl-label.png"
    check "the OpenGL label shows its text" test "$(e2e_colour_count "$work/gl-label.png")" -gt 8
else
    fail "both renderers gave a screenshot"
fi

# ---- A dialog and an editor window drawn with OpenGL, closed again ----
mkdir -p "$work/skins"
start_demo "$work/dialog.out" gl --skin-editor "$work/skins"
demo_pid=$E2E_PID
if editor=$(e2e_wait_window "$editor_title" "$E2E_TIMEOUT" "$demo_pid") && main=$(e2e_wait_window "$title" "$E2E_TIMEOUT" "$demo_pid"); then
    pass "the application editor opens beside the main window"
    check "the editor is drawn" e2e_wait_until "$E2E_TIMEOUT" "the editor stays blank" \
        not_blank "$editor" "$work/editor.png"
    e2e_focus "$editor"
    read -r x y <<<"$add_skin"
    e2e_click "$editor" "$x" "$y"
    if dialog=$(e2e_wait_window "Add Skin" "$E2E_TIMEOUT" "$demo_pid"); then
        pass "the skin dialog opens"
        check "the dialog is drawn" e2e_wait_until "$E2E_TIMEOUT" "the dialog stays blank" \
            not_blank "$dialog" "$work/dialog.png"
        check "the dialog's close request is sent" "$close_request" "$dialog"
        check "the dialog closes" e2e_wait_gone "$dialog"
    else
        fail "the skin dialog opens"
    fi
    check "the editor's close request is sent" "$close_request" "$editor"
    check "the editor closes" e2e_wait_gone "$editor"
    # The main window is exposed and draws its text again.
    xdotool windowactivate --sync "$main" 2>/dev/null || true
    xdotool windowmove --sync "$main" 420 300 2>/dev/null || true
    sleep 1.5
    e2e_screenshot "$main" "$work/after-dialog.png"
    if [[ -f "$work/2d.png" ]]; then
        again=$(differing "$work/2d.png" "$work/after-dialog.png")
        echo "differing pixels after the dialog: ${again:-?}"
        check "after the dialog the main window still looks like the 2D one" \
            within "${again:-999999}" "$window_tolerance"
    fi
    cp "$work"/*.png "${E2E_KEEP_SCREENSHOTS:-$work}/" 2>/dev/null
    check "the program is still running" kill -0 "$demo_pid"
    check "nothing was raised" bash -c "! grep -Eq 'Error|exception|terminate' '$work/dialog.out'"
    stop_demo "$main" "$demo_pid" "with the editor"
else
    fail "the application editor opens beside the main window"
    e2e_stop "$demo_pid"
fi
finish
