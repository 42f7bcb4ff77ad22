# Helpers for end-to-end tests that drive real windows under a virtual X server (see orvo_add_xvfb_test).
# Source it from bash:  source "${ORVO_E2E_LIB:?}"
# Every wait takes a timeout in seconds (default E2E_TIMEOUT, 20) and fails with a message on stderr, so a test
# script written with `set -euo pipefail` stops at the first step that does not happen.

E2E_TIMEOUT=${E2E_TIMEOUT:-20}
# No single X tool may hang a test: a tool still running after this many seconds is stopped and its step fails.
E2E_TOOL_TIMEOUT=${E2E_TOOL_TIMEOUT:-30}

xdotool() { timeout "$E2E_TOOL_TIMEOUT" xdotool "$@"; }
import() { timeout "$E2E_TOOL_TIMEOUT" import "$@"; }
xwininfo() { timeout "$E2E_TOOL_TIMEOUT" xwininfo "$@"; }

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
    xdotool mousemove --sync --window "$window" "$x" "$y" click "$button" ||
        e2e_fail "cannot click at $x,$y in window $window"
}

# e2e_focus WINDOW   Gives the window the keyboard focus (there is no window manager to do it).
e2e_focus() {
    [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]] && return 0
    xdotool windowfocus "$1" || e2e_fail "cannot focus window $1"
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]]; do
        ((SECONDS <= deadline)) || { e2e_fail "window $1 did not take the focus within ${E2E_TIMEOUT}s"; return 1; }
        sleep 0.1
    done
    # SDL takes a focus it is given only a moment later; keys pressed before that go nowhere.
    sleep 0.3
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

# e2e_screenshot WINDOW FILE.png   Saves what the window shows.
e2e_screenshot() {
    import -window "$1" "$2" 2>/dev/null || e2e_fail "cannot take a screenshot of window $1"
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

# e2e_wait_until TIMEOUT MESSAGE COMMAND...   Runs COMMAND every 0.2 s until it succeeds; fails with MESSAGE when
# it still has not after TIMEOUT seconds.
e2e_wait_until() {
    local timeout=$1 message=$2
    shift 2
    local deadline=$((SECONDS + timeout))
    until "$@"; do
        ((SECONDS <= deadline)) || { e2e_fail "$message (after ${timeout}s)"; return 1; }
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

# e2e_window_manager_runs   True while a window manager manages the display's screen.
e2e_window_manager_runs() {
    [[ "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null || true)" == *"window id"* ]]
}

# e2e_start_window_manager   Starts openbox on the display unless a window manager runs there already, and waits
# until it manages the screen. It ends with the display.
e2e_start_window_manager() {
    e2e_window_manager_runs && return 0
    local log
    log=$(mktemp "${TMPDIR:-/tmp}/openbox-XXXXXX.log")
    openbox --sm-disable </dev/null >"$log" 2>&1 &
    # A loaded machine may take a while to start it.
    e2e_wait_until 60 "openbox did not take the screen" e2e_window_manager_runs || { cat "$log" >&2; return 1; }
}

# e2e_window_id_by_title TITLE   Prints the id of the first window with that exact title anywhere in the window
# tree (under a window manager, top-level windows are children of its frames, not of the root).
e2e_window_id_by_title() {
    xwininfo -root -tree 2>/dev/null | awk -v title="\"$1\":" 'index($0, title) { print $1; exit }'
}
