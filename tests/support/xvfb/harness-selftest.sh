#!/usr/bin/env bash
# Drives the probe window through the helpers of e2e-lib.sh on the desktop e2e-desktop.sh gives it: a window
# manager frames the window, the desktop's resolution and language are the ones asked for; find the window by
# name and by title, read its client area, see that it shows something, click in it, type into it and collect
# its exit code.
set -euo pipefail
source "${ORVO_E2E_LIB:-$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh}"
probe=${1:?usage: harness-selftest.sh PROBE}
work=$(mktemp -d "${TMPDIR:-/tmp}/e2e-harness-XXXXXX")
trap 'rm -rf "$work"' EXIT

# The desktop: a window manager runs, Xft.dpi and what SDL reads both say the resolution asked for, LANG is set
# and its locale exists.
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || e2e_fail "no window manager runs"
[[ "$(xrdb -query | sed -n 's/^Xft\.dpi:\s*//p')" == "$E2E_DPI" ]] || e2e_fail "Xft.dpi is not $E2E_DPI: $(xrdb -query)"
[[ "$(locale 2>&1 >/dev/null)" == "" ]] || e2e_fail "the locale $LANG is not usable: $(locale 2>&1 >/dev/null)"
[[ "$(LC_ALL= locale | sed -n 's/^LC_MESSAGES="\(.*\)"$/\1/p')" == "$LANG" ]] || e2e_fail "LANG does not decide: $(locale)"

e2e_start "$work/out.txt" "$probe" 7
e2e_wait_output "$work/out.txt" '^ready$'
grep -qx "dpi $E2E_DPI" "$work/out.txt" || e2e_fail "SDL does not read $E2E_DPI DPI: $(cat "$work/out.txt")"
window=$(e2e_wait_window OrvoXvfbProbe)
[[ "$(e2e_wait_title OrvoXvfbProbe)" == "$window" ]] || e2e_fail "the title finds another window than the name"
e2e_expect_not_blank "$window" "$work/shown.png"

# The probe asks for 320x240 at 40,40: the window manager puts its frame there, the client area inside it.
read -r x y width height < <(e2e_geometry "$window")
[[ "$width $height" == "320 240" ]] || e2e_fail "the client area is ${width}x$height, not 320x240"
((x >= 40 && y > 40)) || e2e_fail "the client area at $x,$y is not inside a frame placed at 40,40"
e2e_click "$window" 30 40
e2e_wait_output "$work/out.txt" '^click 30 40$'
# A click on the screen at the client area's place plus 50,60 lands at 50,60 in the window.
xdotool mousemove --sync $((x + 50)) $((y + 60)) click 1
e2e_wait_output "$work/out.txt" '^click 50 60$'

e2e_type "$window" "probe 42"
e2e_key "$window" Return
e2e_wait_exit "$E2E_PID"
((E2E_EXIT_CODE == 7)) || e2e_fail "the probe ended with $E2E_EXIT_CODE, not 7"
grep -qx 'text probe 42' "$work/out.txt" || e2e_fail "typed text did not arrive: $(cat "$work/out.txt")"
[[ -z "$(e2e_window_by_title OrvoXvfbProbe)" ]] || e2e_fail "a window that ended is still found by its title"

# A window of one colour is told apart from one that shows something.
e2e_start "$work/blank.txt" "$probe" 0 blank
e2e_wait_output "$work/blank.txt" '^ready$'
window=$(e2e_wait_window OrvoXvfbProbe)
! e2e_expect_not_blank "$window" "$work/blank.png" 2>/dev/null || e2e_fail "a window of one colour passed as shown"
e2e_key "$window" Return
e2e_wait_exit "$E2E_PID"
((E2E_EXIT_CODE == 0)) || e2e_fail "the blank probe ended with $E2E_EXIT_CODE"
echo "harness works"
