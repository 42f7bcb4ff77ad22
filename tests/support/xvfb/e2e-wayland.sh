# Helpers for end-to-end tests whose programs show their windows on a Wayland compositor, with no X server for
# them: weston nested in the desktop's X server, filling its screen. Its X11 backend gives the compositor the
# desktop's seat, as every real session has one: xdotool's pointer and keys reach the Wayland windows through
# it, and a place on the screen is the same place in the compositor. Source it after e2e-lib.sh.
#
# A Wayland window has no X window to look up. The compositor logs every request and event of every client
# (wayland-log.py reads it): a window shows something once its client titled it and attached a buffer to it
# (wl_wait_drawn), and keys go to the window that the keyboard entered last (wl_wait_focus). Where a window is on
# the screen is found in pictures of the screen: where the screen changed from the empty desktop when it showed
# (wl_wait_new_area), or by a colour of its own (wl_find_colour).
#
# wl_start_compositor SOCKET                 weston on WAYLAND socket SOCKET, its log in WL_LOG, up and its empty
#                                            desktop drawn whole and settled; its picture is WL_DESKTOP
# wl_screen FILE.png                         a picture of the whole screen
# wl_wait_drawn TITLE [TIMEOUT [PID]]        waits until a client has drawn a window titled TITLE
# wl_wait_focus TITLE [TIMEOUT]              waits until the window titled TITLE holds the keyboard focus
# wl_wait_new_area BEFORE.png WIDTH HEIGHT   waits until the screen differs from BEFORE.png in an area of that
#                                            size, and prints its left and top
# wl_find_colour FILE.png COLOUR             prints "X Y WIDTH HEIGHT" of the area of that colour ("#ff00ff")
# wl_click X Y   wl_key KEY...   wl_type TEXT   wl_drag FROM_X FROM_Y TO_X TO_Y [BEGUN...]   (screen places)

WL_BACKGROUND="#00FF00" # a colour no window of ours shows, so that a window differs from it at every edge
WL_DRAG_SOURCE_COLOUR="#FF00FF" # all of wayland-drag-source.py's window
WL_TOOLS="$(dirname "${BASH_SOURCE[0]}")"

# wl_start_compositor SOCKET   Starts weston without Xwayland on the socket, with a plain desktop: no panel,
# no animations, no screen lock, its window filling the desktop's screen. Waits until its empty desktop is drawn
# whole, with nothing over it, and keeps that picture in WL_DESKTOP.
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
    WL_POINTER=("$((width - 1))" "$((height - 1))")
    xdotool mousemove "${WL_POINTER[@]}" || e2e_fail "cannot move the pointer aside"
    weston --backend=x11-backend.so --fullscreen --width="$width" --height="$height" --use-pixman \
        --socket="$WL_SOCKET" --config="$work/weston.ini" --logger-scopes=log,proto >"$WL_LOG" 2>&1 &
    WL_COMPOSITOR_PID=$!
    # The window manager makes weston's window fill the screen a moment after it maps.
    local output
    output=$(e2e_wait_title "Weston Compositor - screen0" 30) || return 1
    wl_fills_screen() { [[ "$(e2e_geometry "$output")" == "0 0 $width $height" ]]; }
    e2e_wait_until "$E2E_TIMEOUT" "weston's window does not fill the screen" wl_fills_screen || return 1
    WL_DESKTOP="$work/desktop.png"
    wl_desktop_drawn() {
        wl_screen "$WL_DESKTOP" 2>/dev/null &&
            [[ "$(convert "$WL_DESKTOP" -format "%[hex:p{$((width / 4)),$((height / 4))}]" info:)" == \
               "${WL_BACKGROUND#\#}"* ]]
    }
    e2e_wait_until 30 "weston did not draw its desktop (its log: $WL_LOG)" wl_desktop_drawn || return 1
    # Weston's X11 backend may take the pointer's first entry before its output is ready and then measure every
    # move from the wrong place: its pointer stays in its upper left corner. Its window left and entered again,
    # now that it is ready, gives it the pointer's true place, as a user's first move into it would. Minimised
    # and brought back, rather than sent to another desktop, it leaves the pointer without the window manager's
    # desktop-switch popup over the screen.
    wl_shown() { ! e2e_window_gone "$output"; }
    xdotool windowminimize "$output" || e2e_fail "cannot minimise weston's window"
    e2e_wait_gone "$output" || return 1
    xdotool windowactivate "$output" || e2e_fail "cannot bring weston's window back"
    e2e_wait_until "$E2E_TIMEOUT" "weston's window did not come back" wl_shown || return 1
    # Mapped again, weston's window shows black until the compositor has drawn it anew, and its pointer only once
    # it has taken the entry: the empty desktop that windows are found against is the one drawn whole again.
    e2e_wait_until 30 "weston's desktop is not drawn whole again with its pointer in place" wl_desktop_settled
}

# wl_desktop_settled   True once the screen shows weston's empty desktop and nothing else: its background
# everywhere, and the pointer, which weston draws itself, where it is (weston draws it only once it knows where the
# pointer is). Keeps the picture in WL_DESKTOP; says in E2E_SEEN what else shows.
wl_desktop_settled() {
    local area left top right bottom
    wl_screen "$WL_DESKTOP" 2>/dev/null || { E2E_SEEN="no picture of the screen"; return 1; }
    area=$(convert "$WL_DESKTOP" -fill black +opaque "$WL_BACKGROUND" -trim -format '%wx%h%O' info: 2>/dev/null)
    # A picture trimmed to nothing keeps one pixel: all background.
    [[ -n "$area" && "$area" != 1x1* ]] || { E2E_SEEN="the desktop without the pointer"; return 1; }
    read -r right bottom left top <<<"${area//[x+]/ }"
    right=$((left + right)) bottom=$((top + bottom))
    # The pointer's picture reaches from its hot spot at most a cursor's size (48 pixels at 2x) in each direction.
    local reach=$((48 * ${E2E_SCALE:-1}))
    ((left >= WL_POINTER[0] - reach && top >= WL_POINTER[1] - reach &&
        right <= WL_POINTER[0] + reach && bottom <= WL_POINTER[1] + reach)) && return 0
    E2E_SEEN="the screen shows more than the desktop and the pointer in $area (colour at its middle:"
    E2E_SEEN+=" #$(convert "$WL_DESKTOP" -format "%[hex:p{$(((left + right) / 2)),$(((top + bottom) / 2))}]" info:))"
    return 1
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
        "$WL_TOOLS/wayland-log.py" "$WL_LOG" drawn "$title" >/dev/null && return 0
        [[ -z "$pid" ]] || kill -0 "$pid" 2>/dev/null || { e2e_fail "the program ended before '$title' was drawn"; exit 1; }
        return 1
    }
    e2e_wait_until "$timeout" "no Wayland window '$title' was drawn (the compositor's log: $WL_LOG)" wl_drawn_or_ended
}

# wl_wait_focus TITLE [TIMEOUT]   Waits until the window titled TITLE holds the keyboard focus: keys pressed from
# then on reach it. A window that opens takes the focus by itself; nothing is clicked here.
wl_wait_focus() {
    local title=$1 timeout=${2:-$E2E_TIMEOUT}
    wl_focused() {
        local focused
        focused=$("$WL_TOOLS/wayland-log.py" "$WL_LOG" focused) || { E2E_SEEN="no window holds the keyboard"; return 1; }
        E2E_SEEN="'$focused' holds the keyboard"
        [[ "$focused" == "$title" ]]
    }
    e2e_wait_until "$timeout" "'$title' did not take the keyboard focus" wl_focused
}

# wl_wait_new_area BEFORE.png WIDTH HEIGHT [TIMEOUT]   Waits until the screen differs from BEFORE.png in exactly
# a WIDTH x HEIGHT area (a window of that size has shown over what was there) and prints "LEFT TOP".
wl_wait_new_area() {
    local before=$1 width=$2 height=$3 timeout=${4:-$E2E_TIMEOUT} area=""
    wl_area_shown() {
        wl_screen "$work/now.png" || return 1
        area=$(e2e_changed_area "$before" "$work/now.png" 2>/dev/null) || area=""
        E2E_SEEN="a change in ${area:-no area}"
        [[ "$area" == "${width}x$height+"* ]]
    }
    e2e_wait_until "$timeout" "no ${width}x$height window showed on the screen" wl_area_shown || return 1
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
# pressed, moved a little (past the toolkit's drag threshold), moved to the drop place, and let go there once the
# window under it has taken what the drag offers, as a person lets go once the window shows it takes the files.
# With BEGUN, a command that succeeds once the source has begun its drag, it moves on to the drop place only then.
wl_drag() {
    local from_x=$1 from_y=$2 to_x=$3 to_y=$4
    shift 4
    xdotool mousemove --sync "$from_x" "$from_y" mousedown 1 || { e2e_fail "cannot press at $from_x,$from_y"; return 1; }
    local step
    for step in 4 8 12 16; do
        xdotool mousemove "$((from_x + step))" "$((from_y + step))" || return 1
    done
    # A drag begins once its source has seen the press and the move past its threshold; a busy client sees them
    # late, and a button let go before then drags nothing.
    if (($# > 0)); then
        e2e_wait_until "$E2E_TIMEOUT" "the drag did not begin" "$@" || return 1
    fi
    xdotool mousemove --sync "$to_x" "$to_y" || { e2e_fail "cannot move the drag to $to_x,$to_y"; return 1; }
    # The compositor drops only onto a target that has accepted a type of the drag's and agreed on an action;
    # let go before that, the drag is cancelled.
    wl_droppable() { "$WL_TOOLS/wayland-log.py" "$WL_LOG" droppable; }
    e2e_wait_until "$E2E_TIMEOUT" "no window at $to_x,$to_y took what the drag offers" wl_droppable || return 1
    xdotool mouseup 1 || e2e_fail "cannot drop at $to_x,$to_y"
}
