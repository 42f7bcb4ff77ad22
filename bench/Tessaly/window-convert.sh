#!/usr/bin/env bash
# Converts COUNT files (default 20, of SECONDS each, default 10; 48 kHz 24-bit stereo WAV) through the converter's
# window and with the engine alone, RUNS times each, taking turns, and prints the medians and their ratio. Through the window: the files are
# dropped onto the file table, "Convert..." is clicked, a stand-in folder dialog answers with the output folder,
# and the time runs from the click until all COUNT outputs are complete and the program has no file open there.
# The engine: ConvertBench converting the same files in one process, timed from outside and as it reports its
# own conversion time; the window's share is given against the latter. Every output is checked to be whole. tessaly-bench.sh calls it on its virtual
# X server, with its own settings folders in the environment.
#
#   bench/Tessaly/window-convert.sh [--runs N] [--count N] [--seconds S] [--work DIR] TESSALY XDNDDROP CONVERTBENCH
set -euo pipefail
shopt -s nullglob # a folder without outputs counts none

runs=7
work=""
count=20
seconds=10
while (($# > 0)); do
    case "$1" in
    --runs) runs=$2; shift 2 ;;
    --count) count=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    --help | -h) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) break ;;
    esac
done
(($# == 3)) || { echo "usage: $0 [--runs N] [--count N] [--seconds S] [--work DIR] TESSALY XDNDDROP CONVERTBENCH" >&2; exit 2; }
tessaly=$1
xdnd=$2
engine=$3
[[ -n "${DISPLAY:-}" ]] || { echo "window-convert.sh needs an X display (run it through tessaly-bench.sh)" >&2; exit 2; }
if [[ -z "$work" ]]; then
    work=$(mktemp -d "${TMPDIR:-/tmp}/window-convert-XXXXXX")
    trap 'rm -rf "$work"' EXIT
fi

in="$work/convert-in"
out="$work/convert-out"
dialog="$work/convert-dialog"
mkdir -p "$in" "$out"
# The folder dialog of the window: always the output folder.
printf '#!/bin/sh\nprintf "%%s\\n" "%s"\n' "$out" >"$dialog"
chmod +x "$dialog"

sources=()
for ((i = 0; i < count; ++i)); do
    source=$(printf '%s/take-%03d.wav' "$in" "$i")
    sox -q -n -r 48000 -c 2 -b 24 "$source" synth "$seconds" pinknoise sine $((300 + 20 * (i % 50))) vol 0.5
    sources+=("$source")
done

# Places in the main window (780x560 at first start): inside the file table, and the "Convert..." button.
table=(200 150)
convert_button=(699 350)

now_us() {
    local t=${EPOCHREALTIME/./}
    echo "$((10#$t))"
}

median_ms() {
    sort -n | awk '{ v[NR] = $1 } END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%.1f", m / 1000 }'
}

table_rows() {
    import -window "$1" -crop 300x60+40+90 +repage -depth 8 ppm:- 2>/dev/null | md5sum
}

# Each look at the outputs costs at most one process start, and none before every output is there: a look that
# started a process per open file of the converter took 150 ms and more on a busy machine, a third of a 20-file run,
# and that lag was counted as the window's. Outputs are written under hidden names and take their own name only once complete, so the glob
# (which skips hidden names) counts only whole ones; the find then makes sure no file there is still open.
outputs_done() {
    local made=("$out"/*.wav)
    ((${#made[@]} == count)) || return 1
    [[ -z "$(find /proc/"$1"/fd -lname "$out/*" -print -quit 2>/dev/null)" ]]
}

# A wait of a few milliseconds that starts no process (sleep would, between every two looks).
exec {pause_fd}<> <(:)
pause_briefly() {
    read -r -t 0.005 -u "$pause_fd" _ || true
}

# One conversion through the window; prints the microseconds from the click to the last complete output.
through_window() {
    local pid window before begin deadline
    rm -rf "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" && mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
    ORVO_DIALOG_PROGRAM="$dialog" "$tessaly" {pause_fd}>&- >/dev/null 2>&1 &
    pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tessaly$' | head -n 1)
    xdotool mousemove --sync --window "$window" "${table[@]}"
    sleep 1 # the empty table settles under the pointer
    before=$(table_rows "$window")
    "$xdnd" --timeout 120 --window "$window" --at "${table[@]}" "${sources[@]}"
    deadline=$((SECONDS + 120))
    until [[ "$(table_rows "$window")" != "$before" ]]; do
        ((SECONDS <= deadline)) || { echo "the dropped rows never showed" >&2; exit 1; }
        sleep 0.01
    done
    sleep 0.2 # the convert button takes the rows' state
    begin=$(now_us)
    xdotool mousemove --sync --window "$window" "${convert_button[@]}" click 1
    deadline=$((SECONDS + 300))
    until outputs_done "$pid"; do
        if ((SECONDS > deadline)); then
            echo "the window converted $(find "$out" -name '*.wav' | wc -l) of $count files in 300 s" >&2
            kill -TERM "$pid" 2>/dev/null || true
            return 1
        fi
        pause_briefly
    done
    echo $(($(now_us) - begin))
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# One conversion by the engine alone; prints the microseconds of the whole process and those it reports from
# the start of its main function to the end of the last conversion (without loading and leaving the process).
with_engine() {
    local begin report
    begin=$(now_us)
    report=$("$engine" "$out" "${sources[@]}")
    local elapsed=$(($(now_us) - begin))
    echo "$elapsed $(awk -F'[:,]' '/^total seconds/ { printf "%d", $2 * 1e6 }' <<<"$report")"
}

# Every output is a whole conversion: 44100 Hz, 16 bits, SECONDS long.
check_outputs() {
    local file
    for file in "$out"/*.wav; do
        [[ "$(soxi -r "$file") $(soxi -b "$file") $(soxi -s "$file")" == "44100 16 $((44100 * seconds))" ]] ||
            { echo "$1 wrote an incomplete $file" >&2; return 1; }
    done
}

window_times=()
engine_times=()
engine_inside_times=()
for ((run = 0; run < runs; ++run)); do
    rm -rf "$out" && mkdir -p "$out"
    elapsed=$(through_window) || exit 1
    check_outputs "the window" || exit 1
    window_times+=("$elapsed")
    rm -rf "$out" && mkdir -p "$out"
    read -r elapsed inside < <(with_engine) || exit 1
    check_outputs ConvertBench || exit 1
    engine_times+=("$elapsed")
    engine_inside_times+=("$inside")
done
rm -rf "$out"

window_ms=$(printf '%s\n' "${window_times[@]}" | median_ms)
engine_ms=$(printf '%s\n' "${engine_times[@]}" | median_ms)
inside_ms=$(printf '%s\n' "${engine_inside_times[@]}" | median_ms)
echo "runs:              $runs each"
echo "through window:    median ${window_ms} ms from the click on Convert to the last output ($count files)"
echo "engine alone:      median ${engine_ms} ms for the same files in one process (ConvertBench, start to exit)"
echo "                   median ${inside_ms} ms of it converting (as ConvertBench reports, without start and exit)"
awk -v w="$window_ms" -v e="$engine_ms" -v i="$inside_ms" 'BEGIN {
    printf "ratio:             %.3f to the process, %.3f to its conversion (window adds %+.1f%%)\n",
        (e > 0 ? w / e : 0), (i > 0 ? w / i : 0), (i > 0 ? (w / i - 1) * 100 : 0) }'
