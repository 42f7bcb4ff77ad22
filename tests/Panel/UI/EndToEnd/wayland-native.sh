#!/usr/bin/env bash
# The converter on SDL's Wayland driver, on a compositor without Xwayland (weston nested in the desktop's X
# server: e2e-wayland.sh).
#
#   wayland-native.sh PROGRAM XDNDDROP [--display-set]
#
# Without --display-set the converter has no X server at all (DISPLAY unset), as on a compositor run without
# Xwayland; with it, DISPLAY names the desktop's X server and SDL_VIDEODRIVER=wayland chooses the Wayland driver
# all the same, as some users set it for every SDL program. Either way the window shows its skin whole, two files
# dragged from a Wayland client land in its list, the import error box and the folder chooser show as Wayland
# windows (the dialog program has no X window to belong to), the file is converted into the chosen folder, and
# the program ends with exit code 0 when closed.
set -euo pipefail
source "${ORVO_E2E_LIB:?}"
source "$(dirname "${BASH_SOURCE[0]}")/tessaly-e2e.sh"
source "$(dirname "${ORVO_E2E_LIB}")/e2e-wayland.sh"
display_set=false
[[ "${3:-}" != --display-set ]] || display_set=true
tessaly_setup "$1" "$2"
unset ORVO_DIALOG_PROGRAM # the program beside the converter shows the box and the chooser
command -v weston >/dev/null || { e2e_fail "weston is missing (scripts/packages/endtoend.txt)"; exit 1; }
trap 'tessaly_cleanup; wl_stop_compositor' EXIT

wl_start_compositor wayland-tessaly

# The desktop's own session, as a user has it: none of the test desktop's settings for SDL on X11. The OpenGL
# driver that presents the frames on Wayland is unloaded at SDL_Quit, and the leak checker then reports that
# driver's allocations from a module no suppression can name: leaks are the other scenarios' business.
session=(env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER -u SDL_FRAMEBUFFER_ACCELERATION -u GDK_BACKEND)
if $display_set; then
    session+=(SDL_VIDEODRIVER=wayland)
else
    session+=(-u DISPLAY)
fi
session+=(WAYLAND_DISPLAY=wayland-tessaly "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0")
mkdir "$in/refused"
touch "$in/refused/empty.wav"
tessaly_make_tone "$in/tone.wav" 48000 2 16 0.5

e2e_start "$work/tessaly.out" "${session[@]}" "$TESSALY"
wl_wait_drawn Tessaly 60 "$E2E_PID"
read -r left top < <(wl_wait_new_area "$WL_DESKTOP" "${TESSALY_WINDOW_SIZE[@]}")
wl_screen "$work/wayland-window.png"
colours=$(e2e_colour_count "$work/wayland-window.png")
((colours > 16)) || e2e_fail "the window shows $colours colours, not its skin"
# Drawn whole: its menu bar along its top and no black band along its bottom (a window resized as soon as it was
# made once showed shifted up by the height it grew).
window_colour() {
    convert "$work/wayland-window.png" -format "%[hex:p{$((left + $1)),$((top + $2))}]" info:
}
menu_colour=$(window_colour $((5 * E2E_SCALE)) $((5 * E2E_SCALE)))
[[ "$menu_colour" == "$TESSALY_MENU_BAR_COLOUR"* ]] ||
    e2e_fail "the window's top shows #$menu_colour, not its menu bar (#$TESSALY_MENU_BAR_COLOUR)"
bottom_colour=$(window_colour $((TESSALY_WINDOW_SIZE[0] / 2)) $((TESSALY_WINDOW_SIZE[1] - 2)))
[[ "$bottom_colour" != 000000* ]] || e2e_fail "the window's bottom rows are black: its frame is drawn shifted"

# A file manager's drag, from a Wayland client of its own beside the window (without a title bar: all of it shows
# its colour), onto the file table at a place the drag source does not cover.
"${session[@]}" "$WL_TOOLS/wayland-drag-source.py" "$in/refused/empty.wav" "$in/tone.wav" >"$work/drag.out" 2>&1 &
drag_source=$!
e2e_wait_output "$work/drag.out" '^shown$' 30
wl_wait_drawn "Drag Source"
drag_source_shown() {
    wl_screen "$work/drag.png" && wl_find_colour "$work/drag.png" "$WL_DRAG_SOURCE_COLOUR" >"$work/drag.area" 2>/dev/null
}
e2e_wait_until "$E2E_TIMEOUT" "the drag source is not on the screen" drag_source_shown
read -r source_x source_y source_width source_height <"$work/drag.area"
drop_x="" drop_y=""
for place in "200 150" "600 150" "200 250" "600 250"; do
    read -r x y <<<"$place"
    x=$((left + x * E2E_SCALE)) y=$((top + y * E2E_SCALE))
    if ((x < source_x || x >= source_x + source_width || y < source_y || y >= source_y + source_height)); then
        drop_x=$x drop_y=$y
        break
    fi
done
[[ -n "$drop_x" ]] || e2e_fail "the drag source at $source_x,$source_y covers every drop place in the file table"
wl_drag $((source_x + source_width / 2)) $((source_y + source_height / 2)) "$drop_x" "$drop_y" \
    grep -qx dragging "$work/drag.out"
e2e_wait_output "$work/drag.out" '^sent 2$'

# The empty file is refused: its box is the dialog program's, on Wayland, and Escape answers it.
wl_wait_drawn "Sample Import Error"
wl_wait_focus "Sample Import Error"
wl_screen "$work/wayland-box.png"
if $display_set; then
    [[ -z "$(e2e_window_by_title "Sample Import Error")" ]] || e2e_fail "the box opened on the X server, not on Wayland"
fi
box_program=$(pgrep -P "$E2E_PID" -f 'orvo-file-dialog.*--mode message' | head -n 1) ||
    e2e_fail "no dialog program shows the box"
wl_key Escape
e2e_wait_until "$E2E_TIMEOUT" "the box is still shown after Escape" e2e_process_ended "$box_program"
kill "$drag_source" 2>/dev/null || true

# The chooser: the output folder typed into its location, as a person would.
wl_click $((left + TESSALY_CONVERT_BUTTON[0])) $((top + TESSALY_CONVERT_BUTTON[1]))
wl_wait_drawn "Select Folder to Save Converted Samples" 60
chooser_program=$(pgrep -P "$E2E_PID" -f orvo-file-dialog | head -n 1) || e2e_fail "no dialog program shows the chooser"
wl_wait_focus "Select Folder to Save Converted Samples"
wl_screen "$work/wayland-chooser.png"
wl_key ctrl+l
wl_type "$out/"
wl_key Return
# Typed with its closing slash, the folder is opened; "Select" chooses it.
wl_key alt+s
e2e_wait_until "$E2E_TIMEOUT" "the chooser is still shown" e2e_process_ended "$chooser_program"
tessaly_wait_file "$out/tone.wav" 60
tessaly_expect_wav "$out/tone.wav" 2 "$(tessaly_expected_frames "$in/tone.wav")"
[[ ! -e "$out/empty.wav" ]] || e2e_fail "the refused file was converted"

# Closed from its keyboard, as its own close box would: the status area takes the click harmlessly.
wl_click $((left + 300 * E2E_SCALE)) $((top + 480 * E2E_SCALE))
wl_wait_focus Tessaly
wl_key alt+F4
e2e_wait_exit "$E2E_PID" 60
((E2E_EXIT_CODE == 0)) || e2e_fail "the program ended with exit code $E2E_EXIT_CODE"
for shot in wayland-window wayland-box wayland-chooser; do
    [[ -z "${E2E_KEEP:-}" ]] || cp "$work/$shot.png" "$E2E_KEEP/"
    echo "$shot.png: $(identify -format '%wx%h' "$work/$shot.png")"
done
echo "window ${TESSALY_WINDOW_SIZE[0]}x${TESSALY_WINDOW_SIZE[1]} at $left,$top; dropped at $drop_x,$drop_y"
echo "converted on SDL's Wayland driver$($display_set && echo " with DISPLAY set" || true)"
