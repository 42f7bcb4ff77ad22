#!/bin/bash
# End-to-end tests of the shell: the demonstration program runs on a virtual X display and is driven and
# watched from outside. Usage: ShellEndToEnd.sh <demo program> <close-request sender>. Exits 77 (skipped) when no virtual display
# can be started.
set -u
demo=$1
close_request=$2
skip=77

for tool in xvfb-run xdotool xwd convert; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed; the shell's end-to-end tests need a virtual X display"
        exit $skip
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/shell-e2e.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The program's settings (the window placement) go to a folder of this run only.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/share" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# Leaks of the X and font libraries at exit are not this program's.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

if ! xvfb-run -a -s "-screen 0 1400x1000x24" true >/dev/null 2>&1; then
    echo "SKIP: Xvfb cannot start here"
    exit $skip
fi

cat >"$work/session.sh" <<'SESSION'
set -u
demo=$1
work=$2
close_request=$3
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

# Waits until the program printed the line (exact), at most 10 s.
wait_for_line() {
    local file=$1 line=$2
    for _ in $(seq 100); do
        grep -qxF "$line" "$file" && return 0
        sleep 0.1
    done
    return 1
}

start_demo() {
    local out=$1
    "$demo" >"$out" 2>"$out.err" &
    pid=$!
    window=$(timeout 15 xdotool search --sync --name "^Orvo Shell Demo$" | head -1)
}

# Sends the close key and waits for the program; its exit code in code.
stop_with_alt_f4() {
    xdotool key --window "$window" alt+F4
    code=0
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        code=timeout
    fi
    wait "$pid" || code=$?
}

# ---- First run: the window, a key, a screenshot, the placement it is left in, the close key ----
start_demo "$work/first.out"
if [ -z "$window" ]; then
    fail "the main window did not appear with its title"; cat "$work/first.out.err"; exit 1
fi
pass "the main window appears with its title"
wait_for_line "$work/first.out" "first frame" && pass "the first frame is presented" || fail "no first frame"

# The button takes the focus with the window; a click reaches it, then a key.
xdotool windowfocus --sync "$window"
sleep 0.3
xdotool mousemove --window "$window" 60 35 click 1
wait_for_line "$work/first.out" "button clicked" && pass "a click on the button reaches it" \
    || fail "the click did not reach the button"
xdotool key --window "$window" a
wait_for_line "$work/first.out" "key down 65" && pass "a key press reaches the focused control" \
    || fail "the key press did not reach the focused control"
wait_for_line "$work/first.out" "char 97" && pass "the typed character reaches the focused control" \
    || fail "the typed character did not arrive"

# A second start hands its command line to the running program and ends at once.
second_code=0
timeout 10 "$demo" "song one.wav" >"$work/second-start.out" 2>&1 || second_code=$?
[ "$second_code" = 0 ] && pass "a second start ends with exit code 0" || fail "a second start gave exit code $second_code"
grep -q "first frame" "$work/second-start.out" && fail "the second start opened a window of its own"
wait_for_line "$work/first.out" "remote $demo \"song one.wav\"" \
    && pass "the running program receives the second start's command line" \
    || fail "the command line of the second start did not arrive: $(grep remote "$work/first.out")"

xwd -root -silent | convert xwd:- "$work/screen.png"
colours=$(convert "$work/screen.png" -format %k info:)
[ "${colours:-0}" -gt 1 ] && pass "the screen shows the window (colours: $colours)" || fail "the screenshot is blank"

xdotool windowmove --sync "$window" 300 250
sleep 0.3
stop_with_alt_f4
[ "$code" = 0 ] && pass "Alt+F4 ends the program with exit code 0" || fail "Alt+F4 gave exit code $code"
grep -qxF "exit" "$work/first.out" && pass "the program left its message loop" || fail "no orderly exit"

# ---- Second run: the placement is restored ----
start_demo "$work/second.out"
wait_for_line "$work/second.out" "first frame"
position=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Position: \([0-9-]*,[0-9-]*\).*/\1/p')
[ "$position" = "300,250" ] && pass "the window opens where it was left" \
    || fail "the window opened at $position, not at 300,250"
# The close box of the main window asks the program to end; it ends with exit code 0.
"$close_request" "$window" || fail "the close request could not be sent"
code=0
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    code=timeout
fi
wait "$pid" || code=$?
[ "$code" = 0 ] && pass "the close box ends the program with exit code 0" || fail "the close box gave exit code $code"

exit $((failures > 0))
SESSION

xvfb-run -a -s "-screen 0 1400x1000x24" bash "$work/session.sh" "$demo" "$work" "$close_request"
