# Helpers for the demonstration program's end-to-end scripts, which report each check and go on after a failed
# one. Source it after e2e-lib.sh:  source "$(dirname "${BASH_SOURCE[0]}")/shell-e2e.sh" NAME
# It gives the run a folder $work (removed at the end) with the program's settings and its single-instance lock;
# the program's output files are $work/*.out.

work=$(mktemp -d "${TMPDIR:-/tmp}/${1:?a name for the folder}.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The runtime folder stays the desktop's own, which is this run's alone and short enough for a socket's path.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/share" XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:?set by e2e-desktop.sh}"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
check() {
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}

# finish   Ends the script: a failed run shows the windows and the program's output first.
finish() {
    if ((failures > 0)); then
        echo "--- windows ---"
        xwininfo -root -tree 2>/dev/null | grep '"' || true
        echo "--- program output ---"
        cat "$work"/*.out 2>/dev/null
    fi
    exit $((failures > 0))
}

# open_window NAME   Waits for the window named NAME (a dialog or an editor) of the program $demo_pid and its first
# paint, and prints its id. The window manager shows a new window on top.
open_window() {
    local id
    id=$(e2e_wait_window "$1" "$E2E_TIMEOUT" "$demo_pid") || return 1
    e2e_wait_not_blank "$id" "$work/window.png" >/dev/null || return 1
    echo "$id"
}

# click_at WINDOW PLACE   Clicks at a place given as "x y" in the window.
click_at() {
    local x y
    read -r x y <<<"$2"
    e2e_click "$1" "$x" "$y"
}

# choose WINDOW MENU SUBMENU ITEM   Opens a menu of the window's menu bar, points at an item that opens a submenu
# and chooses an item of that submenu (each place as "x y").
choose() {
    local window=$1
    read -r -a menu <<<"$2"
    read -r -a submenu <<<"$3"
    read -r -a item <<<"$4"
    e2e_click "$window" "${menu[@]}" && sleep 1 &&
        xdotool mousemove --window "$window" "${submenu[@]}" && sleep 1 &&
        xdotool mousemove --window "$window" "${item[@]}" && sleep 0.3 && xdotool click 1
}
