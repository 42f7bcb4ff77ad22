#!/usr/bin/env bash
# A Wayland session, as GNOME's is: a Wayland compositor (weston, on the desktop's screen) with Xwayland, the
# converter's window on Xwayland and WAYLAND_DISPLAY set. A drop of 3,000 files that no reader opens, and of one
# sample, shows one import error box listing them all: the dialog program's, which Escape answers. "Convert..."
# opens the real folder chooser, which chooses the output folder by its typed path; the sample is converted. No
# process the converter made ran on as a copy of it without a program of its own.
set -euo pipefail
source "${ORVO_E2E_LIB:?}"
source "$(dirname "${BASH_SOURCE[0]}")/tessaly-e2e.sh"
tessaly_setup "$@"
unset ORVO_DIALOG_PROGRAM # the program beside the converter shows every dialog
for tool in weston Xwayland strace; do
    command -v "$tool" >/dev/null || { e2e_fail "$tool is missing (scripts/packages/endtoend.txt)"; exit 1; }
done

# The compositor fills the desktop's screen, so that a place on Xwayland is the same place on the desktop.
read -r screen_width screen_height < <(xdpyinfo | awk '/dimensions:/ { sub("x", " ", $2); print $2 }')
weston --backend=x11-backend.so --fullscreen --width="$screen_width" --height="$screen_height" --use-pixman \
    --xwayland --socket=wayland-tessaly --idle-time=0 >"$work/weston.log" 2>&1 &
xwayland_display() { sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" | head -n 1; }
has_xwayland() { [[ -n "$(xwayland_display)" ]]; }
e2e_wait_until 30 "weston started no Xwayland (its log: $work/weston.log)" has_xwayland
desktop_display=$DISPLAY
export DISPLAY WAYLAND_DISPLAY=wayland-tessaly
DISPLAY=$(xwayland_display)
# The desktop's scale, which a Wayland desktop gives its X programs through Xwayland's resources too.
e2e_set_dpi "$E2E_DPI"

# The whole run under strace, which notes every process and thread the converter makes and every program started.
# The leak checker's own helper is such a copy and cannot run under a tracer: leaks are other scenarios' business.
printf '%s\n' '#!/bin/sh' \
    'export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"' \
    "exec strace -f --seccomp-bpf -qq -s 256 -e trace=clone,clone3,fork,vfork,execve,execveat -o '$work/strace.log' '$TESSALY' \"\$@\"" \
    >"$work/bin/traced-tessaly"
chmod +x "$work/bin/traced-tessaly"
TESSALY="$work/bin/traced-tessaly"

# Empty files, which no reader opens.
mkdir "$in/refused"
(cd "$in/refused" && seq -f 'refused-sample-%04g.wav' 0 2999 | xargs touch)
tessaly_make_tone "$in/tone.wav" 48000 2 16 0.5

tessaly_start
tessaly_drop "$in"/refused/*.wav "$in/tone.wav"
# The box comes once every file of the drop has been tried, which takes a while under the tracer.
box=$(E2E_BOX_TIMEOUT=120 e2e_wait_box "Sample Import Error")
# The box is the dialog program's: SDL's own box would be the converter's process or a copy of it.
box_program=$(e2e_box_program "$box")
[[ "$(readlink "/proc/$box_program/exe")" == "$(readlink -f "$TESSALY_DIALOG_PROGRAM")" ]] ||
    e2e_fail "the import error box is shown by $(readlink "/proc/$box_program/exe"), not the dialog program"
e2e_wait_not_blank "$box" "$work/box.png"
read -r box_x box_y box_width box_height < <(e2e_geometry "$box")
read -r window_x window_y window_width window_height < <(e2e_geometry "$window")
import -display "$desktop_display" -window root "$work/wayland-box.png"
E2E_BOX_TIMEOUT=120 e2e_box_key "Sample Import Error" Escape

e2e_click "$window" "${TESSALY_CONVERT_BUTTON[@]}"
chooser=$(e2e_wait_window "Select Folder to Save Converted Samples" 60)
e2e_wait_not_blank "$chooser" "$work/chooser.png"
read -r chooser_x chooser_y chooser_width chooser_height < <(e2e_geometry "$chooser")
import -display "$desktop_display" -window root "$work/wayland-chooser.png"
tessaly_choose_in_chooser "$chooser" "$out"
tessaly_wait_file "$out/tone.wav" 60
tessaly_expect_wav "$out/tone.wav" 2 "$(tessaly_expected_frames "$in/tone.wav")"
tessaly_wait_all_converted
tessaly_close_and_expect_exit

# One box for the whole drop, asked once; every child of the run ran a program of its own.
boxes=$(grep -c 'execve("[^"]*orvo-file-dialog", \[[^]]*"--mode", "message"' "$work/strace.log" || true)
((boxes == 1)) || e2e_fail "the dialog program showed $boxes message boxes, not one"
[[ -z "${E2E_KEEP:-}" ]] || cp "$work/strace.log" "$E2E_KEEP/"
copies=$("$(dirname "${BASH_SOURCE[0]}")/../../../support/xvfb/copies-without-exec.py" "$work/strace.log") ||
    e2e_fail "children that ran on without starting a program of their own: $copies"
for shot in wayland-box wayland-chooser; do
    [[ -z "${E2E_KEEP:-}" ]] || cp "$work/$shot.png" "$E2E_KEEP/"
    echo "$shot.png: $(identify -format '%wx%h' "$work/$shot.png")"
done
echo "window ${window_width}x$window_height at $window_x,$window_y; box ${box_width}x$box_height at $box_x,$box_y;" \
    "chooser ${chooser_width}x$chooser_height at $chooser_x,$chooser_y"
echo "converted in a Wayland session"
