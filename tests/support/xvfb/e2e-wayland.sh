# Helpers for end-to-end tests whose programs show their windows on a Wayland compositor, with no X server for
# them: weston nested in the desktop's X server, filling its screen. Its X11 backend gives the compositor the
# desktop's seat, as every real session has one: xdotool's pointer and keys reach the Wayland windows through
# it, and a place on the screen is the same place in the compositor. Source it after e2e-lib.sh.
#
# A Wayland window has no X window to look up. The compositor logs every request of every client: a window
# shows something once its client titled it and attached a buffer to it (wl_wait_drawn). Where it is on the
# screen is found in pictures of the screen: where the screen changed when it showed (wl_wait_new_area), or by
# a colour of its own (wl_find_colour).
#
# wl_start_compositor SOCKET                 weston on WAYLAND socket SOCKET, its log in WL_LOG, up and drawn
# wl_screen FILE.png                         a picture of the whole screen
# wl_wait_drawn TITLE [TIMEOUT [PID]]        waits until a client has drawn a window titled TITLE
# wl_wait_new_area BEFORE.png WIDTH HEIGHT   waits until the screen differs from BEFORE.png in an area of that
#                                            size, and prints its left and top
# wl_find_colour FILE.png COLOUR             prints "X Y WIDTH HEIGHT" of the area of that colour ("#ff00ff")
# wl_click X Y   wl_key KEY...   wl_type TEXT   wl_drag FROM_X FROM_Y TO_X TO_Y [BEGUN...]   (screen places)

WL_BACKGROUND="#00FF00" # a colour no window of ours shows, so that a window differs from it at every edge
WL_TOOLS="$(dirname "${BASH_SOURCE[0]}")"

# wl_start_compositor SOCKET   Starts weston without Xwayland on the socket, with a plain desktop: no panel,
# no animations, no screen lock, its window filling the desktop's screen. Waits until its desktop is drawn.
wl_start_compositor() {
    WL_SOCKET=$1
    WL_LOG="$work/weston.log"
    cat >"$work/weston.ini" <<EOF
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff${WL_BACKGROUND#\#}
animation=none
close-animation=none
startup-animation=none
focus-animation=none
locking=false
EOF
    local width height
    read -r width height < <(xdpyinfo | awk '/dimensions:/ { sub("x", " ", $2); print $2 }')
    # Weston takes the pointer where it enters its window: out of the windows' way, in the lower right corner.
    xdotool mousemove "$((width - 1))" "$((height - 1))" || e2e_fail "cannot move the pointer aside"
    weston --backend=x11-backend.so --fullscreen --width="$width" --height="$height" --use-pixman \
        --socket="$WL_SOCKET" --config="$work/weston.ini" --logger-scopes=log,proto >"$WL_LOG" 2>&1 &
    WL_COMPOSITOR_PID=$!
    # The window manager makes weston's window fill the screen a moment after it maps.
    local output
    output=$(e2e_wait_title "Weston Compositor - screen0" 30) || return 1
    wl_fills_screen() { [[ "$(e2e_geometry "$output")" == "0 0 $width $height" ]]; }
    e2e_wait_until "$E2E_TIMEOUT" "weston's window does not fill the screen" wl_fills_screen || return 1
    wl_desktop_drawn() {
        wl_screen "$work/desktop.png" 2>/dev/null &&
            [[ "$(convert "$work/desktop.png" -format "%[hex:p{$((width / 4)),$((height / 4))}]" info:)" == \
               "${WL_BACKGROUND#\#}"* ]]
    }
    e2e_wait_until 30 "weston did not draw its desktop (its log: $WL_LOG)" wl_desktop_drawn || return 1
    # Weston's X11 backend may take the pointer's first entry before its output is ready and then measure every
    # move from the wrong place: its pointer stays in its upper left corner. Its window left and entered again,
    # now that it is ready, gives it the pointer's true place, as a user's first move into it would.
    wl_shown() { ! e2e_window_gone "$output"; }
    xdotool set_desktop 1 || e2e_fail "cannot switch the desktop"
    e2e_wait_gone "$output" || return 1
    xdotool set_desktop 0 || e2e_fail "cannot switch the desktop back"
    e2e_wait_until "$E2E_TIMEOUT" "weston's window did not come back" wl_shown
}

wl_stop_compositor() {
    [[ -z "${WL_COMPOSITOR_PID:-}" ]] || e2e_stop "$WL_COMPOSITOR_PID"
}

wl_screen() {
    import -window root "$1" || e2e_fail "cannot take a picture of the screen"
}

# wl_wait_drawn TITLE [TIMEOUT [PID]]   Waits until a client of the compositor has titled a window TITLE and drawn
# it; with PID it gives up as soon as that program has ended.
wl_wait_drawn() {
    local title=$1 timeout=${2:-$E2E_TIMEOUT} pid=${3:-}
    wl_drawn_or_ended() {
        "$WL_TOOLS/wayland-window-drawn.py" "$WL_LOG" "$title" >/dev/null && return 0
        [[ -z "$pid" ]] || kill -0 "$pid" 2>/dev/null || { e2e_fail "the program ended before '$title' was drawn"; exit 1; }
        return 1
    }
    e2e_wait_until "$timeout" "no Wayland window '$title' was drawn (the compositor's log: $WL_LOG)" wl_drawn_or_ended
}

# wl_wait_new_area BEFORE.png WIDTH HEIGHT [TIMEOUT]   Waits until the screen differs from BEFORE.png in exactly
# a WIDTH x HEIGHT area (a window of that size has shown over what was there) and prints "LEFT TOP".
wl_wait_new_area() {
    local before=$1 width=$2 height=$3 timeout=${4:-$E2E_TIMEOUT} area=""
    wl_area_shown() {
        wl_screen "$work/now.png" && area=$(e2e_changed_area "$before" "$work/now.png" 2>/dev/null) &&
            [[ "$area" == "${width}x$height+"* ]]
    }
    e2e_wait_until "$timeout" "no ${width}x$height window showed on the screen (it changed in ${area:-no area})" \
        wl_area_shown || return 1
    awk -F+ '{ print $2, $3 }' <<<"$area"
}

# wl_find_colour FILE.png COLOUR   Prints "LEFT TOP WIDTH HEIGHT" of the area that shows COLOUR; fails without one.
wl_find_colour() {
    local area
    area=$(convert "$1" -fill black +opaque "$2" -trim -format '%wx%h%O' info: 2>/dev/null)
    [[ -n "$area" && "$area" != 1x1* ]] || { e2e_fail "$1 shows no $2"; return 1; }
    awk -F'[x+]' '{ print $3, $4, $1, $2 }' <<<"$area"
}

wl_click() {
    xdotool mousemove --sync "$1" "$2" && xdotool click 1 || e2e_fail "cannot click at $1,$2"
}

wl_key() {
    xdotool key --delay 30 -- "$@" || e2e_fail "cannot press $*"
}

wl_type() {
    xdotool type --delay 30 -- "$1" || e2e_fail "cannot type $1"
}

# wl_drag FROM_X FROM_Y TO_X TO_Y [BEGUN...]   Drags with the left button from one place to another as a hand does:
# pressed, moved a little (past the toolkit's drag threshold), moved to the drop place, and let go there. With
# BEGUN, a command that succeeds once the source has begun its drag, it moves on to the drop place only then.
wl_drag() {
    local from_x=$1 from_y=$2 to_x=$3 to_y=$4
    shift 4
    xdotool mousemove --sync "$from_x" "$from_y" mousedown 1 || { e2e_fail "cannot press at $from_x,$from_y"; return 1; }
    local step
    for step in 4 8 12 16; do
        xdotool mousemove "$((from_x + step))" "$((from_y + step))" sleep 0.05 || return 1
    done
    # A drag begins once its source has seen the press and the move past its threshold; a busy client sees them
    # late, and a button let go before then drags nothing.
    if (($# > 0)); then
        e2e_wait_until "$E2E_TIMEOUT" "the drag did not begin" "$@" || return 1
    fi
    xdotool mousemove --sync "$to_x" "$to_y" sleep 0.2 mousemove "$((to_x + 1))" "$((to_y + 1))" sleep 0.2 \
        mousemove "$to_x" "$to_y" sleep 0.2 mouseup 1 || e2e_fail "cannot drop at $to_x,$to_y"
}
