#!/usr/bin/env bash
# The converter takes the desktop's scale from its own setting (Xft.dpi), which SDL does not see on this server:
# at 144 DPI the window opens at one and a half times the skin's size (not at its scaled minimum); at 192 DPI it
# opens larger than that minimum and fits the screen; and the folder dialog program is started at the same scale.
set -euo pipefail
source "${ORVO_E2E_LIB:?}"
source "$(dirname "${BASH_SOURCE[0]}")/tessaly-e2e.sh"
tessaly_setup "$@"

# The folder dialog notes the scale it was started with, then cancels.
cat >"$work/bin/folder-dialog" <<EOF2
#!/bin/sh
printf '%s %s\n' "\$GDK_SCALE" "\$GDK_DPI_SCALE" >>"$work/dialog-scale"
exit 1
EOF2
unset GDK_SCALE GDK_DPI_SCALE

e2e_set_dpi 144
TESSALY_WINDOW_SIZE=(1170 840)
tessaly_start
tessaly_close_and_expect_exit

rm -rf "$XDG_CONFIG_HOME"/* "$XDG_DATA_HOME"/*
e2e_set_dpi 192
tessaly_start --any-size
read -r x y w h < <(e2e_geometry "$window")
((w > 1120 && h > 840)) || e2e_fail "at 192 DPI the window opens at its minimum, ${w}x${h}"
((x >= 0 && y >= 0 && x + w <= 1400 && y + h <= 1000)) || e2e_fail "at 192 DPI the window ($x $y $w $h) leaves the screen"
tessaly_make_tone "$in/short.wav" 22050 1 16 1
TESSALY_FILE_TABLE=(400 300)
tessaly_drop "$in/short.wav"
# The menu bar keeps its place at the top left: its places are the usual ones, doubled.
file_menu=($((TESSALY_MENU_FILE[0] * 2)) $((TESSALY_MENU_FILE[1] * 2)))
convert_item=($((TESSALY_MENU_CONVERT[0] * 2)) $((TESSALY_MENU_CONVERT[1] * 2)))
tessaly_menu file_menu convert_item
e2e_wait_until "$E2E_TIMEOUT" "the folder dialog did not start" test -s "$work/dialog-scale"
# GTK draws its text at Xft.dpi (192) already: the window scale doubles it again, the text scale halves that.
[[ "$(cat "$work/dialog-scale")" == "2 0.500" ]] || e2e_fail "the folder dialog was started at scale $(cat "$work/dialog-scale")"
tessaly_close_and_expect_exit
echo "the converter took the desktop's scale"
