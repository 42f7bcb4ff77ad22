#!/usr/bin/env bash
# Runs one end-to-end test on a desktop of its own, as a user's desktop looks: a virtual X server, the openbox
# window manager (frames, focus, stacking, close requests) and the desktop's scale in the Xft.dpi resource.
#
#   e2e-desktop.sh [--dpi N] [--lang LOCALE] [--keep FOLDER] [--] COMMAND ARGS...
#
# --dpi N         the desktop's resolution (default 96). The screen grows with it (1400x1000 at 96 DPI, twice
#                 that at 192) and Xft.dpi says N; SDL is told to read the screen's size in millimetres, so that
#                 it reports N too (its RandR path reports no DPI on a virtual server).
# --lang LOCALE   LANG for the test (default en_US.UTF-8); LC_ALL and LANGUAGE are cleared so that LANG decides.
# --keep FOLDER   where the screenshots of a failed run are kept (the harness copies every screenshot it takes
#                 there, and a picture of the whole screen is added at the end); removed when the test passes.
#
# The X server picks a free display number itself (-displayfd), so that tests can run side by side without
# racing for one; each run has its own home, data, runtime and temporary folders, so nothing is shared.
# The command sees E2E_DPI, E2E_SCALE (DPI / 96) and E2E_KEEP; its exit code is the runner's.
set -uo pipefail

dpi=96
lang=en_US.UTF-8
keep=""
while (($# > 0)); do
    case $1 in
    --dpi) dpi=$2; shift 2 ;;
    --lang) lang=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    --) shift; break ;;
    -*) echo "e2e-desktop: unknown option $1" >&2; exit 2 ;;
    *) break ;;
    esac
done
(($# > 0)) || { echo "usage: e2e-desktop.sh [--dpi N] [--lang LOCALE] [--keep FOLDER] COMMAND..." >&2; exit 2; }
[[ "$dpi" =~ ^[0-9]+$ ]] && ((dpi % 96 == 0)) || { echo "e2e-desktop: --dpi takes a multiple of 96: $dpi" >&2; exit 2; }

desktop_fail() {
    echo "e2e-desktop: $*" >&2
    exit 1
}

# A locale that was never generated would silently leave the desktop libraries in "C".
normalized=$(sed 's/UTF-8$/utf8/' <<<"$lang")
locale -a 2>/dev/null | grep -qxF "$normalized" ||
    desktop_fail "the locale $lang is not generated on this machine (scripts/setup generates it)"
for tool in Xvfb openbox xrdb xprop; do
    command -v "$tool" >/dev/null || desktop_fail "$tool is missing (scripts/packages/endtoend.txt)"
done

# The run's folders sit in /tmp, however deep the folder the tests run from: the paths the programs show (read
# back from the screen) and the single-instance sockets they open (at most 107 bytes) stay as short as a user's.
run=$(mktemp -d /tmp/e2e-desktop.XXXXXX) || desktop_fail "cannot make a folder for the run"
xvfb_pid=""
wm_pid=""
command_pid=""
teardown() {
    # The test's own programs first (they may hold the display), then the desktop.
    [[ -z "$command_pid" ]] || kill -TERM -- "-$command_pid" 2>/dev/null
    [[ -z "$wm_pid" ]] || kill "$wm_pid" 2>/dev/null
    [[ -z "$xvfb_pid" ]] || kill "$xvfb_pid" 2>/dev/null
    [[ -z "$wm_pid" ]] || wait "$wm_pid" 2>/dev/null
    [[ -z "$xvfb_pid" ]] || wait "$xvfb_pid" 2>/dev/null
    rm -rf "$run"
}
trap teardown EXIT
trap 'exit 143' TERM INT

scale=$((dpi / 96))
width=$((1400 * scale))
height=$((1000 * scale))
: >"$run/display"
Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -dpi "$dpi" -nolisten tcp -noreset \
    3>"$run/display" >"$run/xvfb.log" 2>&1 &
xvfb_pid=$!
for ((tries = 0; tries < 300; tries++)); do
    # The number is whole once its line has ended.
    (($(wc -l <"$run/display") > 0)) && break
    kill -0 "$xvfb_pid" 2>/dev/null || desktop_fail "the X server did not start: $(cat "$run/xvfb.log")"
    sleep 0.1
done
display=$(tr -d '\n' <"$run/display")
[[ -n "$display" ]] || desktop_fail "the X server gave no display number within 30s"
export DISPLAY=":$display"
# Nothing of the session the tests were started from: no other display, no session bus shared between runs.
unset XAUTHORITY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS

# Everything the run writes stays in its own folder, the window manager's settings included.
export HOME="$run/home" XDG_CONFIG_HOME="$run/config" XDG_DATA_HOME="$run/share" XDG_CACHE_HOME="$run/cache"
export XDG_RUNTIME_DIR="$run/runtime" XDG_DOCUMENTS_DIR="$run/home/Documents" TMPDIR="$run/tmp"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR" "$XDG_DOCUMENTS_DIR" "$TMPDIR"
chmod 700 "$XDG_RUNTIME_DIR"

echo "Xft.dpi: $dpi" | xrdb -merge || desktop_fail "cannot set Xft.dpi on $DISPLAY"
openbox --sm-disable >"$run/openbox.log" 2>&1 &
wm_pid=$!
for ((tries = 0; tries < 300; tries++)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$wm_pid" 2>/dev/null || desktop_fail "openbox did not start: $(cat "$run/openbox.log")"
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    desktop_fail "openbox did not take the screen within 30s"

unset LC_ALL LANGUAGE
export LANG="$lang"
export SDL_VIDEO_X11_XRANDR=0
export E2E_DPI="$dpi" E2E_SCALE="$scale" E2E_KEEP="$keep"
if [[ -n "$keep" ]]; then
    rm -rf "$keep"
    mkdir -p "$keep"
fi
echo "e2e-desktop: display $DISPLAY, ${width}x${height} at $dpi DPI, openbox, LANG=$lang" >&2

# In a session of its own, so that whatever the test leaves running goes with the desktop.
setsid "$@" &
command_pid=$!
wait "$command_pid"
status=$?
if [[ -n "$keep" ]]; then
    if ((status == 0)); then
        rm -rf "$keep"
    else
        timeout 30 import -window root "$keep/screen-at-end.png" 2>/dev/null || true
        echo "e2e-desktop: the screenshots of this failed run are in $keep" >&2
    fi
fi
exit "$status"
