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

# finish   Ends the script: a failed run shows the windows and the program's output first, and keeps the pictures it
# compared beside its screenshots.
finish() {
    if ((failures > 0)); then
        [[ -z "${E2E_KEEP:-}" || ! -d "$E2E_KEEP" ]] || cp "$work"/*.png "$E2E_KEEP/" 2>/dev/null
        echo "--- windows ---"
        xwininfo -root -tree 2>/dev/null | grep '"' || true
        echo "--- program output ---"
        cat "$work"/*.out 2>/dev/null
    fi
    exit $((failures > 0))
}

# open_window NAME   Waits for the window named NAME (a dialog or an editor) of the program $demo_pid and until it is
# drawn, and prints its id. The window manager shows a new window on top.
open_window() {
    local id
    id=$(e2e_wait_window "$1" "$E2E_TIMEOUT" "$demo_pid") && e2e_wait_drawn "$work/screen.png" || return 1
    echo "$id"
}

# click_at WINDOW PLACE   Clicks at a place given as "x y" in the window.
click_at() {
    local x y
    read -r x y <<<"$2"
    e2e_click "$1" "$x" "$y"
}

# point_at WINDOW PLACE   Moves the pointer to a place given as "x y" in the window.
point_at() {
    local x y
    read -r x y <<<"$2"
    e2e_point "$1" "$x" "$y"
}

# grab WINDOW "X Y W H" FILE   Saves a part of the window as the screen shows it (an open list may reach past the
# window's own picture).
grab() {
    local x y w h left top
    read -r x y w h <<<"$2"
    read -r left top _ < <(e2e_geometry "$1") || return 1
    import -window root -crop "${w}x${h}+$((left + x))+$((top + y))" +repage "$3" 2>/dev/null
}

# differs A.png B.png   True when the two pictures differ in any pixel.
differs() {
    [[ "$(e2e_differing_pixels "$1" "$2")" != 0 ]]
}

# shows_as WINDOW AREA FILE REFERENCE.png   True once the area looks like the reference.
shows_as() {
    grab "$1" "$2" "$3" || return 1
    differs "$3" "$4" || return 0
    E2E_SEEN="${3##*/}, which differs from ${4##*/} in $(e2e_changed_area "$4" "$3" 2>/dev/null)"
    return 1
}

# changed_from WINDOW AREA FILE REFERENCE.png   True once the area looks different from the reference.
changed_from() {
    grab "$1" "$2" "$3" || return 1
    E2E_SEEN="${3##*/}, the same as ${4##*/}"
    differs "$3" "$4"
}

# around PLACE   Prints a small area "X Y W H" around the place "x y": where a menu item shows, or its highlight.
around() {
    local x y
    read -r x y <<<"$1"
    echo "$((x - 20)) $((y - 4)) 40 8"
}

# choose WINDOW MENU SUBMENU ITEM   Opens a menu of the window's menu bar, points at an item that opens a submenu and
# chooses an item of that submenu (each place as "x y"). Each step waits until the place it points at next shows
# what the step opened there, and the item shows the pointer over it.
choose() {
    local window=$1 menu=$2 submenu=$3 item=$4
    grab "$window" "$(around "$submenu")" "$work/menu-closed.png" && click_at "$window" "$menu" &&
        e2e_wait_until 10 "the menu does not open" \
            changed_from "$window" "$(around "$submenu")" "$work/menu-open.png" "$work/menu-closed.png" &&
        grab "$window" "$(around "$item")" "$work/submenu-closed.png" && point_at "$window" "$submenu" &&
        e2e_wait_until 10 "the submenu does not open" \
            changed_from "$window" "$(around "$item")" "$work/submenu-open.png" "$work/submenu-closed.png" &&
        point_at "$window" "$item" &&
        e2e_wait_until 10 "the item does not show the pointer over it" \
            changed_from "$window" "$(around "$item")" "$work/item-pointed.png" "$work/submenu-open.png" &&
        xdotool click 1
}
