# Helpers for end-to-end tests that drive real windows on a desktop of their own (see orvo_add_xvfb_test and
# e2e-desktop.sh: a virtual X server with the openbox window manager, at 96 or 192 DPI, in English or German).
# Source it from bash:  source "${ORVO_E2E_LIB:?}"
# Every wait takes a timeout in seconds (default E2E_TIMEOUT, 20) and fails with a message on stderr, so a test
# script written with `set -euo pipefail` stops at the first step that does not happen.
#
# Programs         e2e_start OUTPUT PROGRAM ARGS...   e2e_stop PID   e2e_wait_exit PID [TIMEOUT]
# Output           e2e_wait_output FILE PATTERN [TIMEOUT]
# Windows          e2e_wait_window NAME [TIMEOUT [PID]]   e2e_window_by_title TITLE   e2e_wait_title TITLE [TIMEOUT]
#                  e2e_wait_title_gone TITLE [TIMEOUT]   e2e_window_gone WINDOW   e2e_wait_gone WINDOW [TIMEOUT]
#                  e2e_geometry WINDOW (client area: X Y WIDTH HEIGHT on the screen)   e2e_resize WINDOW W H
# Message boxes    e2e_wait_box TITLE   e2e_answer_box TITLE BUTTON [PID]   e2e_box_key TITLE KEY   e2e_process_ended PID
# Input            e2e_focus WINDOW   e2e_point WINDOW X Y   e2e_click WINDOW X Y [BUTTON]   e2e_type WINDOW TEXT   e2e_key WINDOW KEY...
#                  e2e_drop WINDOW X Y FILE... (a file manager's drag, pointer first)
# Pictures         e2e_screenshot WINDOW FILE.png   e2e_expect_not_blank WINDOW FILE.png   e2e_colour_count FILE.png
#                  e2e_wait_not_blank WINDOW FILE.png [TIMEOUT]   e2e_wait_drawn FILE.png [TIMEOUT]
#                  e2e_changed_area BEFORE.png AFTER.png   e2e_differing_pixels A.png B.png   e2e_read_text FILE.png [AREA]
# Waiting          e2e_wait_until TIMEOUT MESSAGE COMMAND... (COMMAND may say what it saw in E2E_SEEN)
# Scale            e2e_scaled N... (layout units, pixels at 96 DPI, to pixels on this desktop: times E2E_SCALE)
#                  e2e_set_dpi DPI (the desktop's scale setting changed during the run)
#
# Places given to e2e_click, e2e_drop and e2e_geometry are pixels of the window's client area, whatever frame the
# window manager puts around it. The desktop tells the script E2E_DPI and E2E_SCALE (1 at 96 DPI, 2 at 192) and
# LANG; every screenshot taken with e2e_screenshot is also kept for a failed run in E2E_KEEP.

E2E_TIMEOUT=${E2E_TIMEOUT:-20}
# No single X tool may hang a test: a tool still running after this many seconds is stopped and its step fails.
E2E_TOOL_TIMEOUT=${E2E_TOOL_TIMEOUT:-30}

xdotool() { timeout "$E2E_TOOL_TIMEOUT" xdotool "$@"; }
import() { timeout "$E2E_TOOL_TIMEOUT" import "$@"; }
xwininfo() { timeout "$E2E_TOOL_TIMEOUT" xwininfo "$@"; }
xrefresh() { timeout "$E2E_TOOL_TIMEOUT" xrefresh "$@"; }

# Each step of the test script itself (not of these helpers) is written to standard error as it starts, with the
# seconds since the start, so that a test stopped from outside shows where it stood.
trap 'if [[ "${FUNCNAME[0]:-main}" == main ]]; then printf "e2e step [%ss]: %s\n" "$SECONDS" "$BASH_COMMAND" >&2; fi' DEBUG

e2e_fail() {
    echo "e2e: $*" >&2
    return 1
}

# e2e_start OUTPUT program args...   Starts the program in the background with its standard output (and error)
# going to the file OUTPUT; sets E2E_PID.
e2e_start() {
    local output=$1
    shift
    "$@" >"$output" 2>&1 &
    E2E_PID=$!
}

# e2e_wait_window NAME [TIMEOUT [PID]]   Prints the id of the first visible window whose whole title is NAME; with
# PID it gives up as soon as that program has ended.
e2e_wait_window() {
    local name=$1 timeout=${2:-$E2E_TIMEOUT} pid=${3:-} id
    local deadline=$((SECONDS + timeout))
    while ((SECONDS <= deadline)); do
        id=$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -n 1 || true)
        if [[ -n "$id" ]]; then
            echo "$id"
            return 0
        fi
        if [[ -n "$pid" ]] && ! kill -0 "$pid" 2>/dev/null; then
            e2e_fail "the program ended before a window named '$name' showed"
            return 1
        fi
        sleep 0.1
    done
    e2e_fail "no window named '$name' within ${timeout}s"
}

# e2e_wait_output FILE PATTERN [TIMEOUT]   Waits until a line of FILE matches the extended regular expression.
e2e_wait_output() {
    local file=$1 pattern=$2 timeout=${3:-$E2E_TIMEOUT}
    local deadline=$((SECONDS + timeout))
    while ((SECONDS <= deadline)); do
        if [[ -f "$file" ]] && grep -Eq -- "$pattern" "$file"; then
            return 0
        fi
        sleep 0.1
    done
    e2e_fail "no line matching '$pattern' in $file within ${timeout}s"
}

# e2e_click WINDOW X Y [BUTTON]   Clicks (left by default) at X, Y inside the window's client area.
e2e_click() {
    local window=$1 x=$2 y=$3 button=${4:-1}
    e2e_point "$window" "$x" "$y" && xdotool click "$button" || e2e_fail "cannot click at $x,$y in window $window"
}

# e2e_point WINDOW X Y   Moves the pointer to X, Y inside the window's client area and waits until it is there.
e2e_point() {
    local left top
    read -r left top _ < <(e2e_geometry "$1") || return 1
    # xdotool's wait for the move would wait for ever when the pointer is there already.
    [[ "$(xdotool getmouselocation 2>/dev/null | cut -d' ' -f1-2)" == "x:$((left + $2)) y:$((top + $3))" ]] ||
        xdotool mousemove --sync "$((left + $2))" "$((top + $3))" || e2e_fail "cannot point at $2,$3 in window $1"
}

# e2e_drop WINDOW X Y FILE...   Drops the files at X, Y in the window's client area as a file manager's drag ends:
# the pointer is over that point first, then the XDND exchange runs with the window found there.
e2e_drop() {
    local window=$1 x=$2 y=$3
    shift 3
    "${ORVO_XDND_DROP:?the drag source (set by orvo_add_xvfb_test)}" --window "$window" --at "$x" "$y" "$@" ||
        e2e_fail "the drop at $x,$y in window $window did not go through"
}

# e2e_set_dpi DPI   Sets the desktop's scale as a desktop's settings do, in the Xft.dpi X resource, for the programs
# started after it. E2E_DPI and E2E_SCALE keep the desktop's own, as do the screen and SDL's view of it.
e2e_set_dpi() {
    printf 'Xft.dpi: %s\n' "$1" | xrdb -merge || e2e_fail "cannot set Xft.dpi to $1"
}

# e2e_scaled N...   Prints each layout size (pixels at 96 DPI) in pixels on this desktop, separated by spaces.
e2e_scaled() {
    local n out=()
    for n in "$@"; do out+=($((n * ${E2E_SCALE:-1}))); done
    echo "${out[*]}"
}

# e2e_geometry WINDOW   Prints "X Y WIDTH HEIGHT" of the window's client area, X and Y on the screen (the window
# manager's frame is outside it).
e2e_geometry() {
    xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
        END { if (w == "") exit 1; print x, y, w, h }' || e2e_fail "cannot read the geometry of window $1"
}

# e2e_resize WINDOW WIDTH HEIGHT   Asks the window manager for that client-area size and waits until it is so.
e2e_resize() {
    local window=$1 width=$2 height=$3
    xdotool windowsize "$window" "$width" "$height" || e2e_fail "cannot resize window $window"
    sized() { [[ "$(e2e_geometry "$window" | cut -d' ' -f3-)" == "$width $height" ]]; }
    e2e_wait_until "$E2E_TIMEOUT" "window $window did not take the size ${width}x$height" sized
}

# e2e_focus WINDOW   Gives the window the keyboard focus as a click on its task-bar entry would: the window manager
# is asked to activate it (which raises it too).
e2e_focus() {
    [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]] && return 0
    xdotool windowactivate "$1" 2>/dev/null || xdotool windowfocus "$1" || e2e_fail "cannot focus window $1"
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]]; do
        ((SECONDS <= deadline)) || { e2e_fail "window $1 did not take the focus within ${E2E_TIMEOUT}s"; return 1; }
        sleep 0.1
    done
    # Keys pressed from now on reach the window after its focus, in the order the X server sent them.
}

# e2e_type WINDOW TEXT   Types the text into the window as real key presses.
e2e_type() {
    e2e_focus "$1" && xdotool type --delay 30 -- "$2" || e2e_fail "cannot type into window $1"
}

# e2e_key WINDOW KEY...   Presses key combinations in the window, in xdotool's names ("Return", "ctrl+a", "alt+F4").
e2e_key() {
    local window=$1
    shift
    e2e_focus "$window" && xdotool key --delay 30 -- "$@" || e2e_fail "cannot press $* in window $window"
}

# e2e_screenshot WINDOW FILE.png   Saves what the window shows (a copy goes to E2E_KEEP, kept if the test fails).
e2e_screenshot() {
    local said
    said=$(import -window "$1" "$2" 2>&1) || { e2e_fail "cannot take a screenshot of window $1: $said"; return 1; }
    if [[ -n "${E2E_KEEP:-}" && -d "$E2E_KEEP" ]]; then
        E2E_SHOTS=$((${E2E_SHOTS:-0} + 1))
        cp "$2" "$(printf '%s/%03d-%s' "$E2E_KEEP" "$E2E_SHOTS" "${2##*/}")" 2>/dev/null || true
    fi
}

# e2e_colour_count FILE.png   Prints how many distinct colours the picture holds.
e2e_colour_count() {
    identify -format '%k' "$1"
}

# e2e_expect_not_blank WINDOW FILE.png   Screenshot of the window that must show more than one colour.
e2e_expect_not_blank() {
    e2e_screenshot "$1" "$2" || return 1
    local colours
    colours=$(e2e_colour_count "$2") || e2e_fail "cannot read $2"
    ((colours > 1)) || e2e_fail "window $1 is blank: $2 holds $colours colour(s)"
}

# The colour in which e2e_wait_not_blank and e2e_wait_drawn paint over the screen; no window of the tests draws it.
E2E_REFRESH_COLOUR="#FE01FD"

# A window just shown or raised shows what the screen showed at its place until its program draws it (X keeps the
# pixels under a window without a background): over another window that is no single colour, and a picture taken
# then holds the window below. So the waits below paint the screen over once in a colour of their own, which stays
# in a window until its program has drawn it again.
_e2e_paint_over_screen() {
    xrefresh -solid "$E2E_REFRESH_COLOUR" || e2e_fail "cannot paint over the screen"
}

# _e2e_undrawn_area FILE.png   Prints the area (WIDTHxHEIGHT+X+Y) of the picture that still shows the colour painted
# over the screen; prints nothing and fails when none does.
_e2e_undrawn_area() {
    local undrawn
    # The brightest value of a mask of the colour's pixels (0 where there is none) and the area they fill.
    undrawn=$(convert "$1" -alpha off -fill black +opaque "$E2E_REFRESH_COLOUR" -fill white \
        -opaque "$E2E_REFRESH_COLOUR" -format '%[max] %@' info: 2>/dev/null) || return 1
    [[ "$undrawn" != "0 "* ]] || return 1
    echo "${undrawn#* }"
}

# e2e_wait_not_blank WINDOW FILE.png [TIMEOUT]   Waits until the window is drawn and shows more than one colour: a
# window is mapped before its first frame is presented, and a click before that finds no controls yet.
e2e_wait_not_blank() {
    local window=$1 file=$2 timeout=${3:-$E2E_TIMEOUT}
    _e2e_paint_over_screen || return 1
    _e2e_window_drawn() {
        local undrawn
        e2e_expect_not_blank "$window" "$file" 2>/dev/null || { E2E_SEEN="one colour in $file"; return 1; }
        undrawn=$(_e2e_undrawn_area "$file") || return 0
        E2E_SEEN="the colour painted over the screen still in $undrawn of $file"
        return 1
    }
    e2e_wait_until "$timeout" "window $window is not drawn" _e2e_window_drawn
}

# e2e_wait_drawn FILE.png [TIMEOUT]   Waits until every window on the screen shows what its program draws now; FILE
# keeps the last picture of the screen.
e2e_wait_drawn() {
    local file=$1 timeout=${2:-$E2E_TIMEOUT}
    _e2e_paint_over_screen || return 1
    _e2e_screen_drawn() {
        local undrawn
        import -window root "$file" 2>/dev/null || return 1
        undrawn=$(_e2e_undrawn_area "$file") || return 0
        E2E_SEEN="the colour painted over the screen still in $undrawn of $file"
        return 1
    }
    e2e_wait_until "$timeout" "a window is not drawn" _e2e_screen_drawn
}

# e2e_differing_pixels A.png B.png   Prints how many pixels the two pictures differ in.
e2e_differing_pixels() {
    local counted
    counted=$(compare -metric AE "$1" "$2" null: 2>&1) || true
    echo "${counted%% *}"
}

# e2e_changed_area BEFORE.png AFTER.png   Prints the area in which two pictures of the same window differ, as
# WIDTHxHEIGHT+X+Y (what a menu or a tool tip that opened covers); fails when they are the same.
e2e_changed_area() {
    local area
    area=$(convert "$1" "$2" -compose difference -composite -colorspace gray -threshold 0 -trim \
        -format '%wx%h%O' info: 2>/dev/null) || { e2e_fail "cannot compare $1 and $2"; return 1; }
    # A picture trimmed to nothing keeps one pixel.
    [[ -n "$area" && "$area" != 1x1* ]] || { e2e_fail "$1 and $2 show the same"; return 1; }
    echo "$area"
}

# e2e_read_text FILE.png [AREA]   Prints the text that optical character recognition reads in the picture (or in
# its AREA, WIDTHxHEIGHT+X+Y), one line of text per line, in the language of LANG (German or else English).
e2e_read_text() {
    local language=eng
    [[ "${LANG:-}" != de* ]] || language=deu
    # Enlarged and in grey the small, light text of a desktop reads reliably. One thread: tesseract's threads
    # spin against each other on a busy machine and take many times as long.
    convert "$1" ${2:+-crop "$2" +repage} -colorspace gray -resize 400% -normalize png:- 2>/dev/null |
        OMP_THREAD_LIMIT=1 tesseract stdin stdout --psm 6 -l "$language" 2>/dev/null | sed '/^[[:space:]]*$/d' ||
        e2e_fail "cannot read the text in $1"
}

# e2e_wait_until TIMEOUT MESSAGE COMMAND...   Runs COMMAND every 0.2 s until it succeeds; fails with MESSAGE when
# it still has not after TIMEOUT seconds. A COMMAND that sets E2E_SEEN to what it found has the failure say what was
# seen last (the area that changed, the colour, the window that had the focus), not only what was awaited.
e2e_wait_until() {
    local timeout=$1 message=$2
    shift 2
    local deadline=$((SECONDS + timeout))
    E2E_SEEN=""
    until "$@"; do
        if ((SECONDS > deadline)); then
            e2e_fail "$message (after ${timeout}s${E2E_SEEN:+; last seen: $E2E_SEEN})"
            return 1
        fi
        sleep 0.2
    done
}

# e2e_window_gone WINDOW   True once the window is no longer mapped and viewable.
e2e_window_gone() {
    ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable
}

# e2e_wait_gone WINDOW [TIMEOUT]   Waits until the window is no longer shown.
e2e_wait_gone() {
    e2e_wait_until "${2:-$E2E_TIMEOUT}" "window $1 is still shown" e2e_window_gone "$1"
}

# e2e_window_by_title TITLE   Prints the id of a shown window whose whole title is TITLE, if there is one. It reads
# the titles as xwininfo does, which also finds the message boxes whose titles xdotool's name search misses.
e2e_window_by_title() {
    local id
    for id in $(xwininfo -root -tree 2>/dev/null | awk -v title="\"$1\":" 'index($0, title) { print $1 }'); do
        # In decimal, as xdotool prints window ids.
        e2e_window_gone "$id" || { echo "$((id))"; return 0; }
    done
}

# e2e_wait_title TITLE [TIMEOUT]   Waits until a window with that title is shown and prints its id.
e2e_wait_title() {
    local title=$1 timeout=${2:-$E2E_TIMEOUT} id
    local deadline=$((SECONDS + timeout))
    while ((SECONDS <= deadline)); do
        id=$(e2e_window_by_title "$title")
        if [[ -n "$id" ]]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    e2e_fail "no window titled '$title' within ${timeout}s"
}

# e2e_wait_title_gone TITLE [TIMEOUT]   Waits until no shown window has that title.
e2e_wait_title_gone() {
    local title=$1 timeout=${2:-$E2E_TIMEOUT}
    local deadline=$((SECONDS + timeout))
    while [[ -n "$(e2e_window_by_title "$title")" ]]; do
        ((SECONDS <= deadline)) || { e2e_fail "'$title' still shown after ${timeout}s"; return 1; }
        sleep 0.1
    done
}

# e2e_wait_box TITLE   Waits for the message box titled TITLE and prints its id. A box appears at once and takes the
# keyboard focus, as a dialog the user's own action opened does: when it is not shown, or has not the focus, within
# E2E_BOX_TIMEOUT seconds (default 10), the wait fails. Nothing is asked twice and nothing is given the focus here.
e2e_wait_box() {
    local title=$1 id
    id=$(e2e_wait_title "$title" "${E2E_BOX_TIMEOUT:-10}") || return 1
    focused() { [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$id" ]]; }
    e2e_wait_until "${E2E_BOX_TIMEOUT:-10}" "'$title' did not take the keyboard focus" focused || return 1
    echo "$id"
}

# e2e_box_program WINDOW   Prints the process id of the program that shows the window (_NET_WM_PID).
e2e_box_program() {
    xdotool getwindowpid "$1" 2>/dev/null || e2e_fail "window $1 names no process"
}

# e2e_answer_box TITLE BUTTON [PID]   Waits for the message box titled TITLE and clicks its BUTTON-th button (1 = the
# left-most). The box is answered once the program that showed it has ended (the next question may come at once
# under the same title, in a window the X server gives the same id): the dialog program that names itself on its
# window, else (SDL's own boxes, the launcher's) the copy of PID that SDL forked to show it, else the window going.
e2e_answer_box() {
    local title=$1 button=$2 pid=${3:-} id buttons="" x y program copy=""
    id=$(e2e_wait_title "$title") || return 1
    program=$(xdotool getwindowpid "$id" 2>/dev/null || true)
    [[ -n "$program" || -z "$pid" ]] || copy=$(pgrep -P "$pid" -x "$(ps -o comm= -p "$pid")" | head -n 1 || true)
    local deadline=$((SECONDS + E2E_TIMEOUT))
    # The box is mapped before it is drawn: look again until its buttons show.
    until buttons=$(import -window "$id" -depth 8 ppm:- 2>/dev/null |
        "$(dirname "${BASH_SOURCE[0]}")/message-box-buttons.py" 2>/dev/null); do
        ((SECONDS <= deadline)) || { e2e_fail "the buttons of '$title' never showed"; return 1; }
        sleep 0.1
    done
    read -r x y < <(sed -n "${button}p" <<<"$buttons")
    [[ -n "$x" ]] || { e2e_fail "'$title' has no button $button: $buttons"; return 1; }
    e2e_click "$id" "$x" "$y" || { e2e_fail "cannot click in '$title'"; return 1; }
    if [[ -n "$program$copy" ]]; then
        e2e_wait_until "$E2E_TIMEOUT" "'$title' is still shown" e2e_process_ended "${program:-$copy}"
    else
        e2e_wait_gone "$id" || e2e_fail "'$title' is still shown"
    fi
}

# e2e_box_key TITLE KEY   Presses KEY in the message box TITLE, which has the keyboard focus by itself (see
# e2e_wait_box), and waits until the box has gone.
e2e_box_key() {
    local id program
    id=$(e2e_wait_box "$1") || return 1
    program=$(e2e_box_program "$id") || return 1
    xdotool key --clearmodifiers "$2" || e2e_fail "cannot press $2 in '$1'"
    e2e_wait_until "$E2E_TIMEOUT" "'$1' is still shown after $2" e2e_process_ended "$program"
}

# e2e_process_ended PID   True once the process has ended and its parent has taken its end. A program that waits
# for a dialog program (a box, a chooser) goes on, its window enabled again, only once it has taken the dialog's end:
# until then it still runs the dialog's modal loop, which drops a click or a key meant for its window.
e2e_process_ended() {
    [[ ! -e "/proc/$1" ]]
}

# e2e_stop PID   Ends a program started by this shell: asked first, then killed with its own child processes when
# it is still there after five seconds (a program waiting for a hung child would never end).
e2e_stop() {
    local pid=$1 tries
    kill "$pid" 2>/dev/null || return 0
    for ((tries = 0; tries < 50; tries++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        pkill -9 -P "$pid" 2>/dev/null || true
        kill -9 "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
}

# e2e_wait_exit PID [TIMEOUT]   Waits for a program started by this shell to end and sets E2E_EXIT_CODE to its
# exit code. A program still running at the timeout is killed and the wait fails. Call it directly, not in $(...):
# a subshell cannot wait for its parent's programs.
e2e_wait_exit() {
    local pid=$1 timeout=${2:-$E2E_TIMEOUT} code=0
    local deadline=$((SECONDS + timeout))
    while kill -0 "$pid" 2>/dev/null; do
        if ((SECONDS > deadline)); then
            e2e_stop "$pid"
            e2e_fail "process $pid still ran after ${timeout}s"
            return 1
        fi
        sleep 0.1
    done
    wait "$pid" || code=$?
    E2E_EXIT_CODE=$code
}

# e2e_read_fault_program WRAPPER PATTERN AFTER PROGRAM   Writes WRAPPER, which runs PROGRAM (with the wrapper's
# arguments) on a failing medium: every read of a file whose path matches the shell PATTERN fails with EIO from
# byte AFTER of the file on (ReadFaultShim.so, built beside the drag source). Name WRAPPER as PROGRAM is named,
# so that the running program is found by its name. A sanitizer's runtime wants to be loaded first and says so;
# the shim goes first all the same and hands every read on to the sanitizer's, which checks it as usual. The
# programs that PROGRAM starts inherit the shim, which changes nothing for them but reads of such files.
e2e_read_fault_program() {
    _e2e_read_shim_program "$@" ""
}

# e2e_read_hold_program WRAPPER PATTERN AFTER GATE PROGRAM   As e2e_read_fault_program, on a medium that stalls
# instead: a read of a matching file that reaches byte AFTER waits while the file GATE exists, then reads on. So a
# test holds the program's work at a known place for as long as it needs, and lets it go by removing GATE.
e2e_read_hold_program() {
    _e2e_read_shim_program "$1" "$2" "$3" "$5" "$4"
}

_e2e_read_shim_program() {
    local wrapper=$1 pattern=$2 after=$3 program=$4 gate=$5
    local shim="${ORVO_READ_FAULT_SHIM:-$(dirname "${ORVO_XDND_DROP:?}")/ReadFaultShim.so}"
    [[ -f "$shim" ]] || { e2e_fail "no read-fault shim at $shim"; return 1; }
    local sanitizer_options=""
    # grep reads to the end (no -q): a grep that left early would end ldd with SIGPIPE, and pipefail would take
    # the pipe for a failure now and then.
    if ldd "$program" 2>/dev/null | grep libasan >/dev/null; then
        sanitizer_options="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
    fi
    mkdir -p "$(dirname "$wrapper")"
    cat >"$wrapper" <<WRAPPER
#!/usr/bin/env bash
export ORVO_READ_FAULT_PATTERN=$(printf '%q' "$pattern") ORVO_READ_FAULT_AFTER=$(printf '%q' "$after")
export ORVO_READ_HOLD_WHILE=$(printf '%q' "$gate")
export LD_PRELOAD=$(printf '%q' "$shim")\${LD_PRELOAD:+:\$LD_PRELOAD}
${sanitizer_options:+export ASAN_OPTIONS=$(printf '%q' "$sanitizer_options")}
exec $(printf '%q' "$program") "\$@"
WRAPPER
    chmod +x "$wrapper"
}
