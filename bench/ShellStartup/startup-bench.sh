#!/usr/bin/env bash
# Start-up and idle cost of the framework's shell, under a virtual X server.
#
#   bench/ShellStartup/startup-bench.sh [options] [PROGRAM [ARGS...]]
#
# Starts the bare window (BareWindowBench: one cairo frame presented through SDL) and PROGRAM RUNS times each,
# one after the other, and times each start until the program prints "first frame"; prints the medians and
# their ratio. Then starts PROGRAM once more, waits for its first frame and reports the CPU time (user + system,
# from /proc/<pid>/stat) it spends over IDLE seconds without input. A program still running after its first
# frame is ended with SIGTERM.
#
# Options:
#   --runs N          starts of each program (default 15)
#   --size WxH        window size of the bare program (default 800x600; match PROGRAM's window)
#   --idle S          seconds of idle measurement (default 10; 0 leaves it out)
#   --bare PATH       the bare program (default: BareWindowBench in build/bin, build-test/bin or build-bench/bin)
# PROGRAM defaults to the shell demo in build/tests/ShellDemo or build-test/tests/ShellDemo.
# Measure release builds: a sanitizer build times the sanitizer. Needs xvfb-run (scripts/packages/endtoend.txt).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
runs=15
size=800x600
idle=10
bare=""

while (($# > 0)); do
    case "$1" in
    --runs) runs=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    --idle) idle=$2; shift 2 ;;
    --bare) bare=$2; shift 2 ;;
    --help | -h) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    --) shift; break ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) break ;;
    esac
done

first_existing() {
    local path
    for path in "$@"; do
        if [[ -x "$path" ]]; then
            echo "$path"
            return 0
        fi
    done
    return 1
}

if [[ -z "$bare" ]]; then
    bare=$(first_existing "$root"/build/bin/BareWindowBench "$root"/build-test/bin/BareWindowBench \
        "$root"/build-bench/bin/BareWindowBench) || { echo "BareWindowBench not built; give --bare" >&2; exit 2; }
fi
if (($# == 0)); then
    program=$(first_existing "$root"/build/tests/ShellDemo/OrvoShellDemo \
        "$root"/build-test/tests/ShellDemo/OrvoShellDemo) || { echo "no program given and no shell demo built" >&2; exit 2; }
    set -- "$program"
fi
[[ -x "$1" ]] || { echo "$1 is not a program" >&2; exit 2; }
[[ "$size" =~ ^([0-9]+)x([0-9]+)$ ]] || { echo "--size wants WxH" >&2; exit 2; }
bare_command=("$bare" "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}")

# Everything below runs on a virtual X server of its own.
if [[ "${ORVO_BENCH_ON_XVFB:-}" != 1 ]]; then
    command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (scripts/setup)" >&2; exit 2; }
    exec env -u WAYLAND_DISPLAY ORVO_BENCH_ON_XVFB=1 SDL_VIDEODRIVER=x11 \
        xvfb-run -a -s "-screen 0 1400x1000x24" "$0" --runs "$runs" --size "$size" --idle "$idle" --bare "$bare" -- "$@"
fi

now_us() {
    local t=${EPOCHREALTIME/./}
    echo "$((10#$t))"
}

# Starts the command and waits for its "first frame" line: sets elapsed_us to the microseconds that took and
# started_pid to the program, which may still run (its output stays open until stop_started).
start_until_first_frame() {
    local line begin
    begin=$(now_us)
    exec {started_fd}< <(exec "$@" 2>/dev/null)
    started_pid=$!
    while IFS= read -r -u "$started_fd" line; do
        if [[ "$line" == *"first frame"* ]]; then
            elapsed_us=$(($(now_us) - begin))
            return 0
        fi
    done
    echo "$1 ended without a first frame" >&2
    stop_started
    return 1
}

stop_started() {
    kill -TERM "$started_pid" 2>/dev/null || true
    local waited=0
    while kill -0 "$started_pid" 2>/dev/null && ((waited < 50)); do
        sleep 0.1
        waited=$((waited + 1))
    done
    kill -KILL "$started_pid" 2>/dev/null || true
    wait "$started_pid" 2>/dev/null || true
    exec {started_fd}<&-
}

median_ms() {
    sort -n | awk '{ v[NR] = $1 } END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%.1f", m / 1000 }'
}

bare_times=()
program_times=()
for ((i = 0; i < runs; ++i)); do
    start_until_first_frame "${bare_command[@]}"
    bare_times+=("$elapsed_us")
    stop_started
    start_until_first_frame "$@"
    program_times+=("$elapsed_us")
    stop_started
done

bare_ms=$(printf '%s\n' "${bare_times[@]}" | median_ms)
program_ms=$(printf '%s\n' "${program_times[@]}" | median_ms)
echo "runs:              $runs each"
echo "bare window:       median ${bare_ms} ms to the first frame (${bare_command[*]##*/})"
echo "program:           median ${program_ms} ms to the first frame ($*)"
awk -v p="$program_ms" -v b="$bare_ms" 'BEGIN { printf "ratio:             %.2f\n", (b > 0 ? p / b : 0) }'

if ((idle > 0)); then
    cpu_ticks() {
        local stat
        stat=$(<"/proc/$1/stat") || return 1
        # The fields after the name, which may itself hold spaces: utime and stime are the 12th and 13th.
        read -r -a fields <<<"${stat##*) }"
        echo $((fields[11] + fields[12]))
    }
    start_until_first_frame "$@"
    sleep 0.2  # a moment for the program to go idle after presenting its frame
    if ! kill -0 "$started_pid" 2>/dev/null; then
        echo "idle CPU:          not measured: the program ended after its first frame"
        exit 0
    fi
    before=$(cpu_ticks "$started_pid")
    sleep "$idle"
    after=$(cpu_ticks "$started_pid") || { echo "the program ended while idle" >&2; exit 1; }
    stop_started
    ticks_per_second=$(getconf CLK_TCK)
    awk -v t=$((after - before)) -v hz="$ticks_per_second" -v s="$idle" \
        'BEGIN { ms = t * 1000 / hz; printf "idle CPU:          %.0f ms over %d s (%.2f%% of one core)\n", ms, s, ms / (s * 10) }'
fi
