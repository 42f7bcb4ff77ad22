#!/usr/bin/env bash
# Where the dialogs open: a message box, About, File Exists and the folder dialog each open over the converter's
# window, centred on it and on the screen, tied to it (transient for it), with the keyboard focus and without
# minimise and maximise buttons; Escape answers each. The folder dialog is about the size of the window, at the
# desktop's scale. Each dialog's place and size is written to the output.
set -euo pipefail
source "${ORVO_E2E_LIB:?}"
source "$(dirname "${BASH_SOURCE[0]}")/tessaly-e2e.sh"
tessaly_setup "$@"

screen=($(e2e_scaled 1400 1000))

# expect_over_owner NAME DIALOG [sizable]   The dialog is centred on the main window (as far as the screen allows),
# inside the screen, a dialog transient for the main window, asking for neither minimising nor maximising, and (unless
# sizable) cannot be maximised.
expect_over_owner() {
    local name=$1 dialog=$2 x y w h ox oy ow oh tolerance
    read -r x y w h < <(e2e_geometry "$dialog")
    read -r ox oy ow oh < <(e2e_geometry "$window")
    echo "e2e: $name at ${x},${y} ${w}x${h} (main window at ${ox},${oy} ${ow}x${oh}, $E2E_DPI DPI)" >&2
    ((x >= 0 && y >= 0 && x + w <= screen[0] && y + h <= screen[1])) || e2e_fail "$name leaves the screen"
    # The title bar above the client area moves it down a little.
    tolerance=$(e2e_scaled 30)
    local dx=$(((x + w / 2) - (ox + ow / 2))) dy=$(((y + h / 2) - (oy + oh / 2)))
    ((${dx#-} <= tolerance && ${dy#-} <= tolerance)) || e2e_fail "$name is not centred on the window (off by $dx,$dy)"
    xprop -id "$dialog" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$window")" ||
        e2e_fail "$name is not transient for the window: $(xprop -id "$dialog" WM_TRANSIENT_FOR)"
    local type functions actions
    type=$(xprop -id "$dialog" _NET_WM_WINDOW_TYPE)
    [[ "$type" == *_NET_WM_WINDOW_TYPE_DIALOG* ]] || e2e_fail "$name is not a dialog to the window manager: $type"
    # The window asks for neither minimising nor maximising (openbox still offers to minimise every dialog).
    functions=$(xprop -id "$dialog" _MOTIF_WM_HINTS | sed -n 's/.* = [^,]*, \(0x[0-9a-f]*\),.*/\1/p')
    [[ -n "$functions" ]] && ((!(functions & 0x18))) ||
        e2e_fail "$name asks to be minimised or maximised: $(xprop -id "$dialog" _MOTIF_WM_HINTS)"
    if [[ "${3:-}" != sizable ]]; then
        actions=$(xprop -id "$dialog" _NET_WM_ALLOWED_ACTIONS)
        [[ "$actions" != *MAXIMIZE* ]] || e2e_fail "$name can be maximised: $actions"
    fi
}

# expect_focused NAME DIALOG   The dialog has the keyboard focus.
expect_focused() {
    focused() { [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$2" ]]; }
    e2e_wait_until 10 "$1 did not take the keyboard focus" focused "$@"
}

echo "not audio at all" >"$in/refused.wav"
tessaly_make_tone "$in/tone.wav" 48000 2 16 0.5
echo "earlier" >"$out/tone.wav"

tessaly_start
tessaly_menu TESSALY_MENU_HELP TESSALY_MENU_ABOUT
about=$(e2e_wait_title "About")
e2e_wait_not_blank "$about" "$work/about.png"
expect_over_owner About "$about"
expect_focused About "$about"
xdotool key Escape
e2e_wait_gone "$about" || e2e_fail "Escape did not close About"

tessaly_drop "$in/refused.wav"
box=$(e2e_wait_box "Sample Import Error")
e2e_screenshot "$box" "$work/box.png"
expect_over_owner "the message box" "$box"
e2e_box_key "Sample Import Error" Escape

# The box's program has ended and the window has taken its end: it takes drops again.
tessaly_drop "$in/tone.wav"
tessaly_wait_listed
tessaly_convert "$out"
exists=$(e2e_wait_title "File Exists")
e2e_wait_not_blank "$exists" "$work/exists.png"
expect_over_owner "File Exists" "$exists"
expect_focused "File Exists" "$exists"
xdotool key Escape
e2e_wait_gone "$exists" || e2e_fail "Escape did not close File Exists"
tessaly_wait_not_writing "$out" 60
# The skipped row stays listed; a close before the window has heard that the run ended would ask about the run.
tessaly_wait_run_ended
tessaly_close_and_expect_exit

# The real folder dialog.
unset ORVO_DIALOG_PROGRAM
tessaly_start --any-size
tessaly_drop "$in/tone.wav"
tessaly_wait_listed
e2e_click "$window" "${TESSALY_CONVERT_BUTTON[@]}"
chooser=$(e2e_wait_window "Select Folder to Save Converted Samples" 60)
chooser_program=$(e2e_box_program "$chooser")
e2e_wait_not_blank "$chooser" "$work/chooser.png" 30
expect_over_owner "the folder dialog" "$chooser" sizable
expect_focused "the folder dialog" "$chooser"
read -r _ _ cw ch < <(e2e_geometry "$chooser")
read -r _ _ ww wh < <(e2e_geometry "$window")
((cw <= ww * 3 / 2 && ch <= wh * 3 / 2)) || e2e_fail "the folder dialog (${cw}x$ch) is far larger than the window"
xdotool key Escape
e2e_wait_gone "$chooser" || e2e_fail "Escape did not close the folder dialog"
# Until the window has taken the dialog program's end, the dialog's wait drops the keys meant for the window.
e2e_wait_until "$E2E_TIMEOUT" "the folder dialog's program did not end" e2e_process_ended "$chooser_program"
tessaly_close_and_expect_exit
echo "the dialogs opened centred on the window, tied to it, with the focus, and Escape answered them"
