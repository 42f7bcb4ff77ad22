#!/bin/bash
# End-to-end test of the skin editor: the demonstration program opens its application editor on a scratch
# skin-source folder, the editor's File menu exports the skin files there, and the exported files read back
# into the model they were written from.
# Usage: SkinEditorEndToEnd.sh <demo program> <close-request sender> <reload checker>
set -u
demo=$1
close_request=$2
reload_check=$3
# shellcheck source=../support/xvfb/e2e-lib.sh
source "${ORVO_E2E_LIB:?run me through orvo_add_xvfb_test}"

work=$(mktemp -d "${TMPDIR:-/tmp}/skin-editor-e2e.XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/share" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# Building the editor's controls takes seconds in a sanitizer build.
E2E_TIMEOUT=60
skins="$work/skins"
editor_title="Edit Application: OrvoShellDemo"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
check() {
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}
finish() {
    if ((failures > 0)); then
        echo "--- windows ---"
        xwininfo -root -children 2>/dev/null | grep '"' || true
        echo "--- program output ---"
        cat "$work/demo.out"
    fi
    exit $((failures > 0))
}

# e2e_wait_file FILE [TIMEOUT]   Waits until the file exists (skin files are written aside and renamed, so one
# that exists is whole).
e2e_wait_file() {
    local file=$1 timeout=${2:-$E2E_TIMEOUT}
    local deadline=$((SECONDS + timeout))
    while [[ ! -f "$file" ]]; do
        ((SECONDS <= deadline)) || { e2e_fail "no file $file within ${timeout}s"; return 1; }
        sleep 0.2
    done
}

# e2e_wait_not_blank WINDOW FILE.png [TIMEOUT]   Waits until the window shows more than one colour: a window
# is mapped before the editor's first paint reaches it.
e2e_wait_not_blank() {
    local window=$1 file=$2 timeout=${3:-$E2E_TIMEOUT}
    local deadline=$((SECONDS + timeout))
    until e2e_expect_not_blank "$window" "$file" 2>/dev/null; do
        ((SECONDS <= deadline)) || { e2e_fail "window $window still blank after ${timeout}s: $file"; return 1; }
        sleep 0.5
    done
}

# wait_window_of PID NAME [TIMEOUT]   Like e2e_wait_window, but gives up as soon as the program has ended.
wait_window_of() {
    local pid=$1 name=$2 timeout=${3:-$E2E_TIMEOUT} id
    local deadline=$((SECONDS + timeout))
    while ((SECONDS <= deadline)); do
        id=$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -n 1 || true)
        if [[ -n "$id" ]]; then
            echo "$id"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || { e2e_fail "the program ended before a window named '$name' showed"; return 1; }
        sleep 0.1
    done
    e2e_fail "no window named '$name' within ${timeout}s"
}

# Where the editor's skin puts things: the menu bar along the top of the window, the File menu at its left and
# "Export Skin Files" as that menu's first item.
file_menu=(33 13)
export_item=(60 40)

e2e_start "$work/demo.out" "$demo" --skin-editor "$skins"
demo_pid=$E2E_PID
editor=$(wait_window_of "$demo_pid" "$editor_title" 120) || { fail "the application editor opens"; finish; }
pass "the application editor opens"
main=$(e2e_wait_window "Orvo Shell Demo") || fail "the program's own window is shown too"
check "the editor is painted" e2e_wait_not_blank "$editor" "$work/editor.png"

# ---- Export through the File menu ----
e2e_focus "$editor"
e2e_click "$editor" "${file_menu[@]}"
sleep 1
e2e_click "$editor" "${export_item[@]}"
check "the export writes the descriptor" e2e_wait_file "$skins/AppSkins/Application.dsc"
check "the export writes the editor's application skin" \
    e2e_wait_file "$skins/SharedComponents/Skins/Framework.Skinning.appskin"
check "the export writes the generated class registrations" \
    e2e_wait_file "$skins/GeneratedCode/ControlClassRegistrations.h"
check "the export reports no failure" test -z "$(xdotool search --name '^Export Failed$' 2>/dev/null)"

# ---- The exported files read back ----
if "$reload_check" "$skins" "$work/reload" >"$work/reload.out" 2>&1; then
    pass "the exported files read back into the model they were written from"
else
    fail "the exported files read back into the model they were written from"
    cat "$work/reload.out"
fi
check "the demo's skin and its window control are exported" \
    grep -qx "control Demo mainControl ShellDemo.Window" "$work/reload.out"
check "the editor's own skin is exported with its dialogs" \
    grep -qx "control Framework.Skinning dialogAppSkinEditor Framework.Skinning.DialogAppSkinEditor" \
    "$work/reload.out"

# ---- Closing the program with the editor open ----
if [[ -n "${main:-}" ]]; then
    check "the close request is sent" "$close_request" "$main"
    if e2e_wait_exit "$demo_pid" 60; then
        check "the program ends with exit code 0" test "$E2E_EXIT_CODE" = 0
    else
        fail "the program ends when its window is closed"
    fi
fi
finish
