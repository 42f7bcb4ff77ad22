#!/usr/bin/env bash
# The dialog program in a Wayland session with Xwayland, as GNOME's is, on a headless compositor (weston; no seat,
# so nothing is answered and the test ends each dialog itself). With an owner window on Xwayland its box and its
# folder chooser open on Xwayland, transient for the owner (the German chooser with GTK's German buttons); without
# one, its box opens as a Wayland window. None of them crashes.
#
#   wayland-headless.sh DIALOG_PROGRAM
set -euo pipefail
source "${ORVO_E2E_LIB:?}"
dialog=${1:?the dialog program}
for tool in weston Xwayland xlogo xprop; do
    command -v "$tool" >/dev/null || { e2e_fail "$tool is missing (scripts/packages/endtoend.txt)"; exit 1; }
done

run=$(mktemp -d /tmp/wayland-dialog.XXXXXX)
weston_pid=""
cleanup() {
    local status=$?
    ((status == 0)) || { echo "---- weston's log ----" >&2; cat "$run/weston.log" >&2; }
    [[ -z "$weston_pid" ]] || { kill "$weston_pid" 2>/dev/null; wait "$weston_pid" 2>/dev/null; }
    rm -rf "$run"
}
trap cleanup EXIT
export HOME="$run/home" XDG_CONFIG_HOME="$run/config" XDG_CACHE_HOME="$run/cache" XDG_RUNTIME_DIR="$run/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS GDK_BACKEND

weston --backend=headless-backend.so --xwayland --use-pixman --width=1600 --height=1200 --socket=wayland-dialog \
    --idle-time=0 >"$run/weston.log" 2>&1 &
weston_pid=$!
x_display() { sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$run/weston.log" | head -n 1; }
has_x_display() { [[ -n "$(x_display)" ]]; }
e2e_wait_until 30 "weston started no Xwayland" has_x_display
export WAYLAND_DISPLAY=wayland-dialog DISPLAY
DISPLAY=$(x_display)

# The owner: a window of another X client on Xwayland (Xwayland itself starts with it).
xlogo -geometry 640x480 >/dev/null 2>&1 &
owner_window() { xdotool search --onlyvisible --name '^xlogo$' 2>/dev/null | head -n 1; }
has_owner() { [[ -n "$(owner_window)" ]]; }
e2e_wait_until 30 "the owner window did not show on Xwayland" has_owner
owner=$(owner_window)

# show_on_xwayland TITLE ARGS...   Starts the dialog program with the owner; its window must show on Xwayland,
# transient for the owner, and stay up. Sets pid and window.
show_on_xwayland() {
    local title=$1
    shift
    printf 'The following files could not be imported:\n/a/b.wav' |
        "$dialog" "$@" --title "$title" --parent "$owner" 2>"$run/dialog.err" &
    pid=$!
    shows() {
        kill -0 "$pid" 2>/dev/null || { e2e_fail "'$title' ended before it showed: $(cat "$run/dialog.err")"; exit 1; }
        [[ -n "$(e2e_window_by_title "$title")" ]]
    }
    e2e_wait_until 60 "'$title' did not show on Xwayland" shows
    window=$(e2e_window_by_title "$title")
    xprop -id "$window" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$owner")" ||
        e2e_fail "'$title' is not transient for its owner: $(xprop -id "$window" WM_TRANSIENT_FOR)"
}

end_dialog() {
    kill -TERM "$pid"
    wait "$pid" || true
}

# Also where the desktop asks GTK for its Wayland backend.
GDK_BACKEND=wayland show_on_xwayland "Sample Import Error" --mode message --buttons ok --icon warning
end_dialog
# The chooser in German, its own buttons too (read off the screen).
LANG=de_DE.UTF-8 show_on_xwayland "Ordner wählen" --mode folder --folder "$HOME"
buttons_read() {
    import -window "$window" "$run/chooser.png" 2>/dev/null &&
        LANG=de_DE.UTF-8 e2e_read_text "$run/chooser.png" >"$run/chooser.txt" &&
        grep -q "Abbrechen" "$run/chooser.txt" && grep -q "Auswählen" "$run/chooser.txt"
}
e2e_wait_until 30 "the German chooser's buttons do not read Abbrechen and Auswählen" buttons_read
end_dialog

# Without an owner the box is a Wayland window of its own: GTK's Wayland protocol log names its title.
printf 'No owner' | WAYLAND_DEBUG=client "$dialog" --mode message --title "Conversion in process" --buttons yesno \
    2>"$run/wayland.log" &
pid=$!
titled() {
    kill -0 "$pid" 2>/dev/null || { e2e_fail "the box without an owner ended: $(tail -n 20 "$run/wayland.log")"; exit 1; }
    grep -q 'xdg_toplevel@[0-9]*\.set_title("Conversion in process")' "$run/wayland.log" &&
        grep -q 'wl_surface@[0-9]*\.attach' "$run/wayland.log"
}
e2e_wait_until 60 "the box without an owner did not show as a Wayland window" titled
[[ -z "$(e2e_window_by_title "Conversion in process")" ]] || e2e_fail "the box without an owner went to Xwayland"
end_dialog
echo "the dialog program shows its dialogs in a Wayland session"
