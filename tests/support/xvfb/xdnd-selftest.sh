#!/usr/bin/env bash
# Drops files onto the probe window with XdndDrop, by window and by screen point, and checks that the window
# got exactly those paths (spaces, percent signs and non-ASCII names included) at the point of the drop, with the
# pointer there; a drop where no window takes drops, or onto a window covered by another, fails with a message.
set -euo pipefail
source "${ORVO_E2E_LIB:-$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh}"
xdnd=${1:?usage: xdnd-selftest.sh XDNDDROP PROBE}
probe=${2:?usage: xdnd-selftest.sh XDNDDROP PROBE}
work=$(mktemp -d "${TMPDIR:-/tmp}/e2e-xdnd-XXXXXX")
trap 'rm -rf "$work"' EXIT

files=("$work/plain.wav" "$work/two words & 100%.wav" "$work/Ünïcødé 音.wav" "$work/#hash?.wav")
touch "${files[@]}"

e2e_start "$work/out.txt" "$probe" 0 drops
e2e_wait_output "$work/out.txt" '^ready$'
probe_pid=$E2E_PID
window=$(e2e_wait_window OrvoXvfbProbe)

# Drops the files and checks the probe reported them in order, then the pointer place it reported.
expect_drop() {
    local where=$1
    shift
    local before
    before=$(grep -c '^drop-complete' "$work/out.txt" || true)
    "$xdnd" "$@" || e2e_fail "XdndDrop failed ($where)"
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until (($(grep -c '^drop-complete' "$work/out.txt" || true) > before)); do
        ((SECONDS <= deadline)) || { e2e_fail "the probe saw no complete drop ($where)"; return 1; }
        sleep 0.1
    done
    local got expected
    got=$(sed -n '/^drop-begin$/,/^drop-complete/p' "$work/out.txt" | tail -n $((${#files[@]} + 2)))
    expected=$(printf 'drop-begin\n'; printf 'drop %s\n' "${files[@]}"; printf 'drop-complete %s\n' "$where")
    [[ "$got" == "$expected" ]] || e2e_fail "dropped files arrived as:
$got
expected:
$expected"
}

# expect_pointer_at X Y   The pointer is at X, Y of the probe's client area, as after a real drag.
expect_pointer_at() {
    local left top
    read -r left top _ < <(e2e_geometry "$window")
    eval "$(xdotool getmouselocation --shell)"
    [[ "$((X - left)) $((Y - top))" == "$1 $2" ]] || e2e_fail "the pointer is at $((X - left)),$((Y - top)), not $1,$2"
}

expect_drop "25 35" --window "$window" --at 25 35 "${files[@]}"
expect_pointer_at 25 35
# A point on the screen: the client area is where the window manager put it, inside its frame.
read -r left top _ < <(e2e_geometry "$window")
expect_drop "100 60" --point $((left + 100)) $((top + 60)) "${files[@]}"
# Relative paths are made absolute from the current folder.
(cd "$work" && expect_drop "160 120" --window "$window" "${files[@]##*/}")
expect_pointer_at 160 120

# A second probe over the first (both ask for the same place): a drag there would end on the one on top.
e2e_start "$work/cover.txt" "$probe" 0
cover_pid=$E2E_PID
e2e_wait_output "$work/cover.txt" '^ready$'
second_probe_shown() {
    cover=$(xdotool search --onlyvisible --name '^OrvoXvfbProbe$' | grep -vx "$window" | head -n 1)
    [[ -n "$cover" ]]
}
e2e_wait_until "$E2E_TIMEOUT" "the second probe shows no window" second_probe_shown
[[ "$(e2e_geometry "$cover")" == "$(e2e_geometry "$window")" ]] || e2e_fail "the second probe does not cover the first"
if "$xdnd" --timeout 2 --window "$window" --at 25 35 "${files[0]}" 2>"$work/covered.txt"; then
    e2e_fail "a drop onto a covered window passed"
fi
grep -q "is covered at" "$work/covered.txt" || e2e_fail "unclear refusal: $(cat "$work/covered.txt")"
e2e_key "$cover" Return
e2e_wait_exit "$cover_pid"

if "$xdnd" --timeout 2 --point 1300 900 "${files[0]}" 2>"$work/refused.txt"; then
    e2e_fail "a drop where no window takes drops passed"
fi
grep -q 'no window that takes drops' "$work/refused.txt" || e2e_fail "unclear refusal: $(cat "$work/refused.txt")"

e2e_key "$window" Return
e2e_wait_exit "$probe_pid"
((E2E_EXIT_CODE == 0)) || e2e_fail "the probe ended with $E2E_EXIT_CODE"
echo "drops work"
