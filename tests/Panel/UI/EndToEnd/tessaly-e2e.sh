# Helpers for driving the converter from outside, as a person would, under a virtual X server. Source it from
# a scenario script after e2e-lib.sh:  source "$(dirname "${BASH_SOURCE[0]}")/tessaly-e2e.sh"
#
# tessaly_setup PROGRAM XDNDDROP   gives the run a home and settings folders of its own (so settings never leak
# between runs; the desktop gives it its runtime folder, where the single-instance socket lives), stand-ins for the
# folder dialog and the web opener first on PATH, and the folders $in (sources) and $out (the chosen output folder).
# The message boxes are the real ones: the dialog program beside the converter shows them, also where a stand-in
# answers the folder dialog (a stand-in starts with $TESSALY_PASS_BOXES, which hands boxes to the real program).

# Places in the main window (780x560 at first start at 96 DPI), in layout units: pixels of the client area at
# 96 DPI. tessaly_setup scales every TESSALY_ place to the desktop's DPI.
TESSALY_WINDOW_SIZE=(780 560)
TESSALY_FILE_TABLE=(200 150)     # inside the file table, below its header
TESSALY_FIRST_NAME_CELL=(600 100) # the output name of the first row
TESSALY_FIRST_NAME_LEFT=(470 100) # near the left end of the same cell, where a menu opened has room
TESSALY_ROWS=(89 22)             # the top edge of the first row in view, and the height of a row
TESSALY_CONVERT_BUTTON_AREA=(130 28 634 336) # the button's width, height, left and top
TESSALY_PROGRESS_BAR_AREA=(160 22 18 381)    # the left of the progress bar, where it writes its percentage
TESSALY_CONVERT_BUTTON=(699 350)
TESSALY_CLEAR_BUTTON=(72 350)
TESSALY_MENU_FILE=(24 12)
TESSALY_MENU_HELP=(72 12)
TESSALY_MENU_CONVERT=(37 34)     # "Convert..." under File
TESSALY_MENU_ABOUT=(85 34)       # "About" under Help
# Places in the dialogs.
TESSALY_EXISTS_OVERWRITE=(336 115)
TESSALY_EXISTS_SKIP=(448 115)
TESSALY_EXISTS_APPLY_TO_ALL=(30 115)
TESSALY_ABOUT_LOGO=(170 72)
TESSALY_ABOUT_OK=(170 233)
# The main window's menu bar and its drop-downs as they are drawn ("RRGGBB").
TESSALY_MENU_BAR_COLOUR=2A2F37
# The frame of an output name's editor, drawn along the edges of its row.
TESSALY_EDITOR_FRAME_COLOUR=2F6FDB

tessaly_setup() {
    TESSALY=${1:?the program}
    XDND_DROP=${2:?the drag source}
    work=$(mktemp -d "${TMPDIR:-/tmp}/tessaly-e2e-XXXXXX")
    trap tessaly_cleanup EXIT
    export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/share"
    export XDG_DOCUMENTS_DIR="$work/home/Documents" TMPDIR="$work/tmp"
    mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_DOCUMENTS_DIR" "$TMPDIR" \
        "$work/bin" "$work/in" "$work/out"
    # The runtime folder stays the desktop's own, which is this run's alone: one nested a level deeper makes the
    # single-instance socket's path longer than a socket address holds in a deep build folder.
    export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:?set by e2e-desktop.sh}"
    in="$work/in"
    out="$work/out"
    TESSALY_DIALOG_PROGRAM="$(dirname "$TESSALY")/orvo-file-dialog"
    [[ -x "$TESSALY_DIALOG_PROGRAM" ]] || { e2e_fail "no dialog program beside the converter"; exit 1; }
    TESSALY_PASS_BOXES="[ \"\$1 \$2\" != \"--mode message\" ] || exec \"$TESSALY_DIALOG_PROGRAM\" \"\$@\""

    # The folder dialog: answers with the folder written to dialog-answer (cancels without one) and notes
    # every call.
    cat >"$work/bin/folder-dialog" <<EOF
#!/bin/sh
$TESSALY_PASS_BOXES
printf '%s\n' "\$*" >>"$work/dialog-calls"
[ -f "$work/dialog-answer" ] || exit 1
cat "$work/dialog-answer"
EOF
    # The web opener: notes what it was asked to open.
    cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$*" >>"$work/opened"
EOF
    chmod +x "$work/bin/folder-dialog" "$work/bin/xdg-open"
    export ORVO_DIALOG_PROGRAM="$work/bin/folder-dialog"
    export LSAN_OPTIONS="suppressions=$(dirname "${BASH_SOURCE[0]}")/lsan-converter.supp"
    unset ORVO_SHELL_OPENER
    export PATH="$work/bin:$PATH"
    tessaly_scale_places
}

# tessaly_scale_places   Turns every TESSALY_ place from layout units into pixels on this desktop.
tessaly_scale_places() {
    local name
    for name in $(compgen -A variable TESSALY_ | grep -v '^TESSALY$'); do
        local -n place=$name
        [[ "$(declare -p "$name")" == "declare -a"* ]] && read -r -a place < <(e2e_scaled "${place[@]}")
        unset -n place
    done
}

tessaly_cleanup() {
    local status=$?
    # A failed run keeps the screen's picture and the folder dialog's calls beside its screenshots.
    if ((status != 0)) && [[ -n "${E2E_KEEP:-}" && -d "$E2E_KEEP" ]]; then
        import -window root "$E2E_KEEP/screen-at-failure.png" 2>/dev/null || true
        cp "$work/dialog-calls" "$E2E_KEEP/" 2>/dev/null || true
    fi
    [[ -z "${E2E_PID:-}" ]] || e2e_stop "$E2E_PID"
    if ((status != 0)) && [[ -f "$work/tessaly.out" ]]; then
        echo "---- the program's output ----" >&2
        cat "$work/tessaly.out" >&2
    fi
    rm -rf "$work"
}

# tessaly_start [--any-size]   Starts the program, sets window to its main window and expects it at the size of a
# first start (TESSALY_WINDOW_SIZE), unless told that it may open at another (restored maximised, say).
tessaly_start() {
    local any_size=false
    [[ "${1:-}" != --any-size ]] || any_size=true
    e2e_start "$work/tessaly.out" "$TESSALY"
    # A sanitizer build on a busy machine can take a minute to show its first window.
    window=$(e2e_wait_window Tessaly 120)
    e2e_wait_not_blank "$window" "$work/started.png" || return
    $any_size || tessaly_expect_first_size
}

# tessaly_expect_first_size   A first start opens the window at the skin's size on this desktop's scale, which is
# the size the scenarios' places are for (a scaled window once opened at its scaled minimum instead).
tessaly_expect_first_size() {
    local size
    size=$(e2e_geometry "$window" | cut -d' ' -f3-)
    [[ "$size" == "${TESSALY_WINDOW_SIZE[*]}" ]] ||
        e2e_fail "the window opened at ${size/ /x}, not ${TESSALY_WINDOW_SIZE[0]}x${TESSALY_WINDOW_SIZE[1]} at $E2E_DPI DPI"
}

# tessaly_close_and_expect_exit   Asks the program to close (Alt+F4) and expects it to end with exit code 0.
tessaly_close_and_expect_exit() {
    e2e_key "$window" alt+F4
    e2e_wait_exit "$E2E_PID" 60
    ((E2E_EXIT_CODE == 0)) || e2e_fail "the program ended with exit code $E2E_EXIT_CODE"
}

# tessaly_drop FILE...   Drops the files onto the file table.
tessaly_drop() {
    "$XDND_DROP" --window "$window" --at "${TESSALY_FILE_TABLE[@]}" "$@" || e2e_fail "the drop did not go through"
}

# tessaly_wait_listed   Waits until the files dropped onto the empty table are listed: the Convert button, off with
# no rows, is on. A drop whose files take long to read ends before its rows show, and a click meant for a row that
# comes first finds none.
tessaly_wait_listed() {
    e2e_wait_until 60 "the dropped files were not listed" tessaly_convert_button_changed
}

# tessaly_wait_all_converted [TIMEOUT]   Waits until a run that converts every row has ended: the Convert button shows
# as when the window opened (off, "Convert...", no rows left). The last output is whole a moment before the window
# hears that the run has ended; a close until then asks whether to abort the run.
tessaly_wait_all_converted() {
    e2e_wait_until "${1:-60}" "the run did not end with every row converted" tessaly_convert_button_as_at_start
}

# tessaly_convert_button_as_at_start   True while the Convert button shows as in the picture taken when the window
# opened ($work/started.png).
tessaly_convert_button_as_at_start() {
    local differing
    convert "$work/started.png" -crop "$(tessaly_area TESSALY_CONVERT_BUTTON_AREA)" +repage "$work/button-at-start.png" &&
        tessaly_grab TESSALY_CONVERT_BUTTON_AREA "$work/button-now.png" || return 1
    differing=$(e2e_differing_pixels "$work/button-at-start.png" "$work/button-now.png")
    E2E_SEEN="the Convert button differs from its picture at the start in $differing pixels"
    [[ "$differing" == 0 ]]
}

# tessaly_convert_button_changed   True while the Convert button shows otherwise than when the window opened.
tessaly_convert_button_changed() {
    ! tessaly_convert_button_as_at_start
}

# tessaly_area AREA_NAME   Prints the area of the main window that the TESSALY_ array names (width, height, left,
# top) as WIDTHxHEIGHT+LEFT+TOP.
tessaly_area() {
    local -n named=$1
    printf '%sx%s+%s+%s' "${named[@]}"
}

# tessaly_grab AREA_NAME FILE.png   Saves what that area of the main window shows.
tessaly_grab() {
    import -window "$window" -crop "$(tessaly_area "$1")" +repage "$2" 2>/dev/null
}

# tessaly_read_area AREA_NAME   Prints the text that optical character recognition reads in that area of the main
# window, on one line.
tessaly_read_area() {
    tessaly_grab "$1" "$work/area-now.png" || return 1
    e2e_read_text "$work/area-now.png" | tr '\n' ' ' | sed 's/ *$//'
}

# tessaly_colour_at X Y   Prints the colour ("RRGGBB") of the main window's pixel at X, Y.
tessaly_colour_at() {
    import -window "$window" -crop "1x1+$1+$2" +repage -depth 8 -format '%[hex:p{0,0}]' info:- 2>/dev/null
}

# tessaly_name_cell SLOT / tessaly_path_cell SLOT   Prints X Y of the output name / the source path of the row in
# view at SLOT (0 = the top row in view).
tessaly_name_cell() {
    echo "${TESSALY_FIRST_NAME_CELL[0]} $((TESSALY_FIRST_NAME_CELL[1] + TESSALY_ROWS[1] * $1))"
}
tessaly_path_cell() {
    echo "${TESSALY_FILE_TABLE[0]} $((TESSALY_FIRST_NAME_CELL[1] + TESSALY_ROWS[1] * $1))"
}

# tessaly_name_editor_open SLOT   True while the row in view at SLOT shows its output name's editor.
tessaly_name_editor_open() {
    local colour
    colour=$(tessaly_colour_at "${TESSALY_FIRST_NAME_CELL[0]}" $((TESSALY_ROWS[0] + TESSALY_ROWS[1] * $1)))
    E2E_SEEN="#$colour along the top of row $1's name"
    [[ "${colour^^}" == "$TESSALY_EDITOR_FRAME_COLOUR" ]]
}

# tessaly_wait_name_editor SLOT   Waits until the row in view at SLOT shows its output name's editor.
tessaly_wait_name_editor() {
    e2e_wait_until "$E2E_TIMEOUT" "no editor opened for the name in row $1" tessaly_name_editor_open "$1"
}

# tessaly_open_name_editor SLOT   Clicks the output name of the row in view at SLOT and waits until its editor shows,
# as a person looks for the editor before typing.
tessaly_open_name_editor() {
    e2e_click "$window" $(tessaly_name_cell "$1") && tessaly_wait_name_editor "$1"
}

# tessaly_user_time   Prints the time of the last key or button press that the program has read for its main window:
# SDL notes it on the window (_NET_WM_USER_TIME) as it reads each press, also under a dialog that refuses it.
tessaly_user_time() {
    xprop -id "$window" _NET_WM_USER_TIME 2>/dev/null | sed -n 's/.* = //p'
}

# tessaly_read_since TIME   True once the program has read a press later than TIME for its main window.
tessaly_read_since() {
    local now
    now=$(tessaly_user_time)
    E2E_SEEN="the last press read at ${now:-no time}"
    [[ -n "$now" && "$now" != "$1" ]]
}

# tessaly_press_read KEY   Presses KEY in the main window, which has the keyboard focus, and waits until the program
# has read it, and so everything the X server sent the window before it.
tessaly_press_read() {
    local before
    before=$(tessaly_user_time)
    [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$window" ]] || { e2e_fail "the window has not the focus for $1"; return 1; }
    xdotool key "$1" || { e2e_fail "cannot press $1"; return 1; }
    e2e_wait_until "$E2E_TIMEOUT" "the program did not read $1" tessaly_read_since "$before"
}

# tessaly_menu MENU_PLACE ITEM_PLACE   Opens a menu of the menu bar and, once its drop-down shows, chooses an item.
tessaly_menu() {
    local -n menu=$1 item=$2
    e2e_click "$window" "${menu[@]}"
    tessaly_wait_drop_down "$2"
    e2e_click "$window" "${item[@]}"
}

# tessaly_area_colour X Y   Prints the colour ("RRGGBB") that most of a small area of the main window around X, Y
# shows: a place that a text crosses still tells its background.
tessaly_area_colour() {
    local size
    size=$(e2e_scaled 16)
    import -window "$window" -crop "${size}x${size}+$(($1 - size / 2))+$(($2 - size / 2))" +repage -depth 8 \
        -format %c histogram:info:- 2>/dev/null | sort -rn | sed -n '1s/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p'
}

# tessaly_drop_down_shown ITEM_PLACE   True while a drop-down of the menu bar covers the item's place.
tessaly_drop_down_shown() {
    local -n place=$1
    local colour
    colour=$(tessaly_area_colour "${place[@]}")
    E2E_SEEN="#$colour around ${place[*]}"
    [[ "${colour^^}" == "$TESSALY_MENU_BAR_COLOUR" ]]
}

# tessaly_drop_down_gone ITEM_PLACE   True while no drop-down covers the item's place.
tessaly_drop_down_gone() {
    ! tessaly_drop_down_shown "$1"
}

# tessaly_wait_drop_down ITEM_PLACE   Waits until the menu opened shows its drop-down over the item's place.
tessaly_wait_drop_down() {
    e2e_wait_until "$E2E_TIMEOUT" "no drop-down opened over $1" tessaly_drop_down_shown "$1"
}

# tessaly_wait_drop_down_gone ITEM_PLACE   Waits until no drop-down covers the item's place any more.
tessaly_wait_drop_down_gone() {
    e2e_wait_until "$E2E_TIMEOUT" "the drop-down over $1 did not close" tessaly_drop_down_gone "$1"
}

# tessaly_convert FOLDER   Presses "Convert..." once it is on, as a person waits for the rows of a drop, and answers
# the folder dialog with FOLDER. A drop holds the window for a moment only: files read slowly are listed after it.
tessaly_convert() {
    printf '%s\n' "$1" >"$work/dialog-answer"
    e2e_wait_until 60 "the Convert button is not on" tessaly_convert_button_changed
    e2e_click "$window" "${TESSALY_CONVERT_BUTTON[@]}"
}

# tessaly_choose_in_chooser CHOOSER FOLDER   Chooses FOLDER in the real folder chooser (GTK's) by typing its path,
# as a person would, once it shows and holds the keyboard focus by itself: Ctrl+L opens the location entry, the path
# goes into it and Enter chooses the folder named there and closes the chooser. GTK takes the keys in the order they
# came, each after the one before has done its part (the entry opened, the path typed).
tessaly_choose_in_chooser() {
    local chooser=$1
    e2e_wait_not_blank "$chooser" "$work/chooser.png" 30 || return 1
    focused() {
        E2E_SEEN="the focus on window $(xdotool getwindowfocus 2>/dev/null)"
        [[ "${E2E_SEEN##* }" == "$chooser" ]]
    }
    e2e_wait_until 10 "the folder chooser did not take the keyboard focus" focused || return 1
    e2e_key "$chooser" ctrl+l
    e2e_type "$chooser" "$2"
    e2e_key "$chooser" Return
    e2e_wait_gone "$chooser" || e2e_fail "Enter in the location entry did not choose $2"
}

# tessaly_shows PATTERN   True when the main window shows a line matching the extended regular expression, as
# read by optical character recognition. The text read stays in $work/shown.txt.
tessaly_shows() {
    e2e_screenshot "$window" "$work/shown.png" && e2e_read_text "$work/shown.png" >"$work/shown.txt" &&
        grep -Eq -- "$1" "$work/shown.txt"
}

# tessaly_expect_text PATTERN   The main window shows a line matching the extended regular expression; else the
# scenario fails with the text it read.
tessaly_expect_text() {
    tessaly_shows "$1" || e2e_fail "the window does not show '$1'; it reads: $(cat "$work/shown.txt" 2>/dev/null)"
}

# tessaly_wait_run_shown [TIMEOUT]   Waits until the window shows the run that was started: its button reads
# "Abort...". A run that waits for something (a stalled medium, a question) shows for as long as it waits.
tessaly_wait_run_shown() {
    e2e_wait_until "${1:-60}" "the window does not show the run" tessaly_convert_button_reads Abort
}

# tessaly_wait_run_ended [TIMEOUT]   Waits until the run has ended: its button reads "Convert..." again, not
# "Abort...". Until then the worker may still take a next file. Only the button is read: the line above the table
# asks to "press Convert" all the time. The button reads "Convert..." too until the window has shown the run: wait
# for that first (tessaly_wait_run_shown, or a line of the run's read off the window), or else for a state only the
# end shows (tessaly_wait_all_converted, tessaly_wait_progress_full).
tessaly_wait_run_ended() {
    e2e_wait_until "${1:-60}" "the run did not end" tessaly_convert_button_reads Convert
}

# tessaly_wait_progress_full [TIMEOUT]   Waits until the progress bar reads "100 %": the window has finished a run.
# Every run starts from an empty bar, so a full one tells the end of the first run since the start, or of one the
# window was seen in.
tessaly_wait_progress_full() {
    e2e_wait_until "${1:-60}" "the progress bar is not full" tessaly_progress_reads 100
}

# tessaly_progress_reads NUMBER   True when the progress bar's text, read by optical character recognition, begins
# with NUMBER.
tessaly_progress_reads() {
    E2E_SEEN="the progress bar reads '$(tessaly_read_area TESSALY_PROGRESS_BAR_AREA)'"
    [[ "$E2E_SEEN" == *"'$1 "* || "$E2E_SEEN" == *"'$1%"* ]]
}

# tessaly_convert_button_reads WORD   True when the Convert button's text, read by optical character recognition,
# begins with WORD ("Convert" or "Abort").
tessaly_convert_button_reads() {
    E2E_SEEN="the button reads '$(tessaly_read_area TESSALY_CONVERT_BUTTON_AREA)'"
    [[ "$E2E_SEEN" == *"'$1"* ]]
}

# tessaly_on_stalling_medium NAME_PATTERN   From the next start on, the program reads the files whose names match
# (each of several megabytes) from a medium that stalls after their first megabyte while $hold exists
# (e2e_read_hold_program): a run that reaches one waits there for as long as the scenario needs.
tessaly_on_stalling_medium() {
    hold="$work/hold"
    e2e_read_hold_program "$work/held/$(basename "$TESSALY")" "*/$1" 1048576 "$hold" "$TESSALY"
    TESSALY="$work/held/$(basename "$TESSALY")"
}

# tessaly_hold_once_listed NAME   Once the file table lists NAME, holds the stalling medium. Reading a file's
# length at the drop reads past its first megabyte: held then, the drop would wait.
tessaly_hold_once_listed() {
    e2e_wait_until 60 "the dropped file $1 was not listed" tessaly_shows "$1"
    touch "$hold"
}

# ---- Message boxes (see e2e_wait_box and e2e_answer_box) ----

# tessaly_answer_box TITLE BUTTON   Waits for the program's message box, which shows with the focus, and clicks its
# BUTTON-th button (1 = left-most).
tessaly_answer_box() {
    e2e_wait_box "$1" >/dev/null && e2e_answer_box "$1" "$2" || exit 1
}

# tessaly_raise_box TITLE COMMAND...   Runs COMMAND once (a key or click that makes the program ask) and waits for
# the message box TITLE: it shows at once, with the keyboard focus, or the scenario fails. Nothing is asked twice.
tessaly_raise_box() {
    local title=$1
    shift
    "$@" || { e2e_fail "cannot make the program ask '$title'"; exit 1; }
    e2e_wait_box "$title" >/dev/null || exit 1
}

# tessaly_ask TITLE BUTTON COMMAND...   Makes the program ask (see tessaly_raise_box), then answers the box TITLE
# with its BUTTON-th button.
tessaly_ask() {
    local title=$1 button=$2
    shift 2
    tessaly_raise_box "$title" "$@"
    tessaly_answer_box "$title" "$button"
}

# ---- Dialogs of the program's own skin ----

# tessaly_answer_dialog TITLE PLACE...   Waits for the dialog, clicks each place in turn and waits until it closes. The
# pointer is moved onto each place first, as a real pointer comes to a button before it presses it: the dialog takes
# the motion (the button's hover) before the press, in the order the X server sent them.
tessaly_answer_dialog() {
    local title=$1 dialog
    shift
    dialog=$(e2e_wait_title "$title")
    e2e_wait_not_blank "$dialog" "$work/dialog.png" || true # the clicks below say what is missing
    local name
    for name in "$@"; do
        local -n place=$name
        e2e_point "$dialog" "${place[@]}" || e2e_fail "cannot point into '$title'"
        xdotool click 1 || e2e_fail "cannot click in '$title'"
        unset -n place
    done
    # The next question may come at once under the same title: wait for this window to go.
    e2e_wait_gone "$dialog" || e2e_fail "'$title' is still shown"
}

# ---- Files ----

# tessaly_make_tone FILE RATE CHANNELS BITS SECONDS   An audio file in the format its extension names.
tessaly_make_tone() {
    sox -V1 -n -r "$2" -c "$3" -b "$4" "$1" synth "$5" sine 440 vol 0.5 || e2e_fail "cannot make $1"
}

# tessaly_make_late_header_wav FILE SECONDS   A WAV file whose sound is described only after a megabyte of padding (a
# JUNK chunk first), so that reading its header reads past its first megabyte.
tessaly_make_late_header_wav() {
    tessaly_make_tone "$1.tone.wav" 22050 1 16 "$2"
    python3 - "$1.tone.wav" "$1" <<'EOF' || e2e_fail "cannot make $1"
import struct, sys
tone = open(sys.argv[1], "rb").read()
junk = b"JUNK" + struct.pack("<I", 1100000) + bytes(1100000)
chunks = junk + tone[12:]
open(sys.argv[2], "wb").write(b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks)
EOF
    rm -f "$1.tone.wav"
}

# tessaly_frames FILE   Prints the number of sample frames of an audio file.
tessaly_frames() {
    soxi -s "$1"
}

# tessaly_expect_wav FILE CHANNELS FRAMES   The file is a 44100 Hz 16-bit WAV with these channels and frames.
tessaly_expect_wav() {
    python3 - "$@" <<'EOF' || e2e_fail "$1 is not the expected WAV file"
import sys, wave
path, channels, frames = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
with wave.open(path) as w:
    got = (w.getframerate(), w.getsampwidth() * 8, w.getnchannels(), w.getnframes())
want = (44100, 16, channels, frames)
if got != want:
    sys.exit("%s: rate, bits, channels, frames %s; expected %s" % (path, got, want))
EOF
}

# tessaly_expected_frames SOURCE   The length of SOURCE at 44100 Hz, rounded to the nearest frame.
tessaly_expected_frames() {
    local frames rate
    frames=$(soxi -s "$1")
    rate=$(soxi -r "$1")
    python3 -c "import sys; print(int(int(sys.argv[1]) * 44100 / float(sys.argv[2]) + 0.5))" "$frames" "$rate"
}

# tessaly_make_fillers COUNT   Writes COUNT sources fill-NNN.wav into $in (30 s each at 192 kHz; all but the first
# are links to it, so that many cost no room), so that a run lasts long enough to be stopped half-way, whatever the
# machine's speed. Prints their paths.
tessaly_make_fillers() {
    local i
    tessaly_make_tone "$in/fill-000.wav" 192000 1 16 30
    for ((i = 1; i < $1; i++)); do
        ln -s fill-000.wav "$(printf '%s/fill-%03d.wav' "$in" "$i")"
    done
    ls "$in"/fill-*.wav
}

# tessaly_expect_no_partial_output [NAME...]   Every file in $out but the NAMEs is a whole conversion of the
# source of the same name in $in, and no hidden or temporary file is left.
tessaly_expect_no_partial_output() {
    local file name
    for file in "$out"/* "$out"/.[!.]*; do
        [[ -e "$file" ]] || continue
        name=${file##*/}
        [[ " $* " == *" $name "* ]] && continue
        [[ -f "$in/$name" ]] || e2e_fail "a stray file was left in the output folder: $name"
        tessaly_expect_wav "$file" "$(soxi -c "$in/$name")" "$(tessaly_expected_frames "$in/$name")"
    done
}

# tessaly_wait_file FILE [TIMEOUT]   Waits until the file exists.
tessaly_wait_file() {
    local file=$1 timeout=${2:-$E2E_TIMEOUT}
    local deadline=$((SECONDS + timeout))
    until [[ -e "$file" ]]; do
        ((SECONDS <= deadline)) || { e2e_fail "no $file within ${timeout}s"; return 1; }
        sleep 0.1
    done
}

# tessaly_writing_into FOLDER [BUT]   True while the program holds a file open in the folder (an output being
# written), other than the file BUT. An output is written unnamed and named when whole, so BUT is told by its inode.
tessaly_writing_into() {
    local fd target but=""
    [[ -z "${2:-}" ]] || but=$(stat -c %i "$1/$2" 2>/dev/null) || true
    for fd in /proc/"$E2E_PID"/fd/*; do
        target=$(readlink "$fd" 2>/dev/null) || continue
        [[ "$target" == "$1"/* ]] || continue
        [[ -n "$but" && "$(stat -L -c %i "$fd" 2>/dev/null)" == "$but" ]] || return 0
    done
    return 1
}

# tessaly_wait_file_taken FOLDER NAME [TIMEOUT]   Waits until the output NAME is in the folder and the window has
# taken its end: the next file of the run is being written. The output exists a moment before the window hears of
# it, and until then the rows' remove boxes do not answer.
tessaly_wait_file_taken() {
    local folder=$1 name=$2 timeout=${3:-$E2E_TIMEOUT}
    tessaly_wait_file "$folder/$name" "$timeout" &&
        e2e_wait_until "$timeout" "the run did not go on after $name" tessaly_writing_into "$folder" "$name"
}

# tessaly_wait_writing FOLDER [TIMEOUT]   Waits until the program writes an output into the folder.
tessaly_wait_writing() {
    local folder=$1 timeout=${2:-$E2E_TIMEOUT}
    local deadline=$((SECONDS + timeout))
    until tessaly_writing_into "$folder"; do
        ((SECONDS <= deadline)) || { e2e_fail "the program wrote nothing into $folder within ${timeout}s"; return 1; }
        sleep 0.05
    done
}

# tessaly_wait_not_writing FOLDER [TIMEOUT]   Waits until the program has no file open in the folder.
tessaly_wait_not_writing() {
    local folder=$1 timeout=${2:-$E2E_TIMEOUT}
    local deadline=$((SECONDS + timeout))
    while tessaly_writing_into "$folder"; do
        ((SECONDS <= deadline)) || { e2e_fail "the program still writes into $folder after ${timeout}s"; return 1; }
        sleep 0.05
    done
}

# tessaly_user_setting KEY   Prints the value of KEY in the program's user settings file (a property list).
tessaly_user_setting() {
    local file
    file=$(find "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$HOME" -name UserSettings.ini | head -n 1)
    [[ -n "$file" ]] || e2e_fail "no user settings file: $(find "$work" -name '*.ini')"
    python3 - "$file" "$1" <<'EOF'
import plistlib, sys
def find(node, key):
    if isinstance(node, dict):
        for name, value in node.items():
            found = value if name == key else find(value, key)
            if found is not None:
                return found
    return None
with open(sys.argv[1], "rb") as settings:
    print(find(plistlib.load(settings), sys.argv[2]) or "")
EOF
}
