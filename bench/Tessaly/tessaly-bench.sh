#!/usr/bin/env bash
# The converter's benchmark, under a virtual X server of its own:
#  (a) start to the first painted main window, against the bare SDL and cairo window of bench/ShellStartup
#      (both watched from outside by first-paint.sh, through startup-bench.sh);
#  (b) importing FILES small audio files through one drop (1,000, then 10,000 by default) until the file table shows rows, against `soxi -D`
#      reading the same files in one process, each drop followed by its soxi run;
#  (c) one full repaint of the main window holding the first FILES count of rows (MainWindowRepaintBench);
#  (d) converting 20 files of 10 s, then 200 short files of 1 s (48 kHz 24-bit stereo WAV) through the window
#      (drop, "Convert...", the folder chosen by a stand-in folder dialog, until every output is complete and the
#      program writes nothing), against ConvertBench converting the same files in one process (window-convert.sh).
# Prints the medians and their ratios. Measure release builds: a sanitizer build times the sanitizer.
#
#   bench/Tessaly/tessaly-bench.sh [--runs N] [--files N[,N...]] [--same-name | --digit-name] [--parts LETTERS] [--build DIR]
#                                  [--screenshot FILE.png]
#
# DIR (default: build, else build-test) holds the programs Tessaly, BareWindowBench, XdndDrop, ConvertBench,
# MainWindowRepaintBench and RowsShownWatch (only those the chosen parts run). --same-name gives (b)'s files one
# name, each in a folder of its own, so that every row but the first needs a numbered output name; --digit-name does
# the same with the all-digit name 01.wav, whose numbered names grow with every counter. --parts runs only the parts named
# (default abcd; b needs Tessaly, XdndDrop and RowsShownWatch). --screenshot saves the main window holding the
# dropped rows, from the last drop of the last count.
# Needs xvfb-run, xdotool and imagemagick (scripts/packages/endtoend.txt) and sox.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
runs=7
files=1000,10000
same_name=""
name_option=""
file_name=sample-0000.wav
build=""
screenshot=""
parts=abcd

while (($# > 0)); do
    case "$1" in
    --runs) runs=$2; shift 2 ;;
    --files) files=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --parts) parts=$2; shift 2 ;;
    --same-name) same_name=1; name_option=$1; shift ;;
    --digit-name) same_name=1; name_option=$1; file_name=01.wav; shift ;;
    --screenshot) screenshot=$(realpath -m "$2"); shift 2 ;;
    --help | -h) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown argument $1" >&2; exit 2 ;;
    esac
done

find_program() {
    local name=$1 dir found
    for dir in ${build:+"$build"} "$root/build" "$root/build-test"; do
        found=$(find "$dir" -type f -name "$name" -perm -u+x 2>/dev/null | head -n 1)
        if [[ -n "$found" ]]; then
            echo "$found"
            return 0
        fi
    done
    echo "$name is not built (give --build)" >&2
    exit 2
}
[[ "$parts" =~ ^[abcd]+$ ]] || { echo "--parts takes letters of abcd" >&2; exit 2; }
part() { [[ "$parts" == *"$1"* ]]; }
tessaly=$(find_program Tessaly)
part a && bare=$(find_program BareWindowBench)
part b || part d && xdnd=$(find_program XdndDrop)
part d && convert_bench=$(find_program ConvertBench)
part c && repaint_bench=$(find_program MainWindowRepaintBench)
part b && rows_shown=$(find_program RowsShownWatch)

if [[ "${ORVO_BENCH_ON_XVFB:-}" != 1 ]]; then
    command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (scripts/packages/endtoend.txt)" >&2; exit 2; }
    exec env -u WAYLAND_DISPLAY ORVO_BENCH_ON_XVFB=1 SDL_VIDEODRIVER=x11 \
        xvfb-run -a -s "-screen 0 1400x1000x24" "$0" --runs "$runs" --files "$files" --parts "$parts" ${name_option:+"$name_option"} \
        ${build:+--build "$(realpath "$build")"} ${screenshot:+--screenshot "$screenshot"}
fi

# The converter keeps settings and a single-instance lock: give it folders of the benchmark's own.
work=$(mktemp -d "${TMPDIR:-/tmp}/tessaly-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/share" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" "$work/samples"
chmod 700 "$XDG_RUNTIME_DIR"

now_us() {
    local t=${EPOCHREALTIME/./}
    echo "$((10#$t))"
}

median_ms() {
    sort -n | awk '{ v[NR] = $1 } END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%.1f", m / 1000 }'
}

if part a; then
    echo "== (a) start to the first painted window"
    ORVO_BARE_WINDOW="$bare" "$root/bench/ShellStartup/startup-bench.sh" --runs "$runs" --size 780x560 --idle 0 \
        --bare "$here/first-paint-bare.sh" "$here/first-paint.sh" Tessaly "$tessaly"
fi

# Drops the first COUNT of the samples on a fresh start of the converter, RUNS times, each run followed by `soxi -D`
# over the same files, so that both see the same load on a shared machine; prints the medians and their ratio.
time_drop() {
    local count=$1 run pid window ready shown begin
    local dropped=("${samples[@]:0:count}")
    local drop_times=() soxi_times=()
    echo "== (b) importing $count files${same_name:+ of one name ($file_name)} through one drop"
    for ((run = 0; run < runs; ++run)); do
        rm -rf "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" && mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
        "$tessaly" >/dev/null 2>&1 &
        pid=$!
        window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tessaly$' | head -n 1)
        xdotool mousemove --sync --window "$window" 200 150
        sleep 1 # the empty table settles under the pointer
        # The rows show when the first rows of the file table change. RowsShownWatch reads that area before the
        # drop and reports when it saw it change; a screenshot tool would add tens of milliseconds a look.
        coproc watch { "$rows_shown" --window "$window" --area 300x60+40+90 --timeout 120; }
        read -r ready <&"${watch[0]}"
        [[ "$ready" == ready ]] || { echo "the file table could not be watched" >&2; exit 1; }
        begin=$(now_us)
        "$xdnd" --timeout 120 --window "$window" --at 200 150 "${dropped[@]}"
        read -r shown <&"${watch[0]}" || { echo "the dropped rows never showed" >&2; exit 1; }
        wait "$watch_PID" || { echo "the dropped rows never showed" >&2; exit 1; }
        drop_times+=($((shown - begin)))
        if [[ -n "$screenshot" ]] && ((run == runs - 1)); then
            sleep 1 # every row has settled
            import -window "$window" "$screenshot"
        fi
        kill -TERM "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true

        begin=$(now_us)
        soxi -D "${dropped[@]}" >/dev/null
        soxi_times+=($(($(now_us) - begin)))
    done

    local drop_ms soxi_ms
    drop_ms=$(printf '%s\n' "${drop_times[@]}" | median_ms)
    soxi_ms=$(printf '%s\n' "${soxi_times[@]}" | median_ms)
    echo "runs:              $runs each, interleaved"
    echo "drop import:       median ${drop_ms} ms until the rows show ($count files)"
    echo "soxi -D:           median ${soxi_ms} ms for the same files in one process"
    awk -v d="$drop_ms" -v s="$soxi_ms" 'BEGIN { printf "ratio:             %.2f\n", (s > 0 ? d / s : 0) }'
}

# Adds copies of the first sample until there are COUNT, so that a smaller count is timed before the larger one's
# files are made.
make_samples() {
    local count=$1 copy
    for ((i = ${#samples[@]}; i < count; ++i)); do
        if [[ -n "$same_name" ]]; then
            printf -v copy '%s/samples/%05d/%s' "$work" "$i" "$file_name"
            mkdir -p "${copy%/*}"
        else
            printf -v copy '%s/samples/sample-%05d.wav' "$work" "$i"
        fi
        cp "$work/samples/$file_name" "$copy"
        samples+=("$copy")
    done
}

if part b; then
    sox -q -n -r 44100 -c 2 -b 16 "$work/samples/$file_name" synth 0.1 sine 440
    samples=("$work/samples/$file_name")
    for count in ${files//,/ }; do
        make_samples "$count"
        time_drop "$count"
    done
fi

if part c; then
    rows=${files%%,*}
    echo "== (c) a full repaint of the main window holding $rows rows"
    # Google Benchmark's median over RUNS repetitions (one repetition reports only itself), in milliseconds.
    "$repaint_bench" --rows="$rows" --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true \
        --benchmark_format=csv 2>/dev/null |
        awk -F, '/FullRepaint/ && !/_(mean|stddev|cv)"/ { printf "repaint:           median %.2f ms (wall), %.2f ms (CPU)\n", $3, $4 }'
fi

if part d; then
    echo "== (d) converting 20 files of 10 s through the window"
    "$here/window-convert.sh" --runs "$runs" --count 20 --seconds 10 --work "$work" "$tessaly" "$xdnd" "$convert_bench"
    echo "== (d) converting 200 files of 1 s through the window"
    "$here/window-convert.sh" --runs "$runs" --count 200 --seconds 1 --work "$work" "$tessaly" "$xdnd" "$convert_bench"
fi

echo "load average:      $(cut -d' ' -f1-3 /proc/loadavg) ($(nproc) cores)"
