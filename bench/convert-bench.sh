#!/bin/bash
# Times the engine (ConvertBench) against ffmpeg and sox on the same inputs, each converting to 44100 Hz
# 16-bit WAV, and prints per input the medians of wall time, CPU time (user + system) and the peak memory of
# each program, with the engine's ratios to the others. ffmpeg runs twice: with its default resampler (a
# short filter) and, as the yardstick of equal quality, with libsoxr at the engine's precision (20 bits,
# libsoxr's high quality, which the engine asks for).
#
# usage: bench/convert-bench.sh CONVERT_BENCH_PROGRAM [WORK_FOLDER] [PAIRS] [MINUTES...]
# The inputs are made once in WORK_FOLDER/inputs, for each length in MINUTES (default 3 and 10): 48 kHz
# 24-bit stereo WAV, the same as FLAC, Ogg Vorbis, MP3 and Windows Media Audio, and a 22.05 kHz 16-bit mono WAV
# (sox reads no Windows Media file: its column says "fail" there); and a batch of
# 200 stereo WAV files of 2 seconds. Each input is converted PAIRS times (default 10) by every program, the
# programs taking turns run by run (the first of each round rotating), so that a change in the machine's
# load falls on all of them alike. The batch is converted by the engine in one process and by ffmpeg and
# sox once per file, BATCH_PAIRS times (default 3: ffmpeg alone takes about a minute per batch; 0 leaves the
# batch out). FORMATS picks the inputs (default "wav flac ogg mp3 wma mono"; "wav" is the 48 kHz stereo WAV,
# "mono" the 22.05 kHz one). Every output is removed before the next run, so no run pays for replacing another's.
# Build the program in Release.
set -euo pipefail

program=$(realpath "${1:?usage: $0 CONVERT_BENCH_PROGRAM [WORK_FOLDER] [PAIRS] [MINUTES...]}")
work=${2:-${TMPDIR:-/tmp}/convert-bench}
pairs=${3:-10}
shift $(($# < 3 ? $# : 3))
lengths=("${@:-3 10}")
read -r -a lengths <<< "${lengths[*]}"
inputs="$work/inputs"
out="$work/out"
batch="$inputs/batch"
mkdir -p "$inputs" "$out" "$batch"

# Pink noise on the left, a tone on the right: broadband content for the codecs and the filter.
make_master() {
    local seconds=$1 path=$2 noise=${3:-1} tone=${4:-997}
    ffmpeg -nostdin -v error -y -filter_complex \
        "anoisesrc=d=$seconds:c=pink:r=48000:a=0.25:s=$noise[n];sine=f=$tone:r=48000:d=$seconds[s];[n][s]amerge=inputs=2" \
        -c:a pcm_s24le "$path"
}

make_inputs() {
    local minutes master
    for minutes in "${lengths[@]}"; do
        master="$inputs/stereo48k24-${minutes}m.wav"
        [ -s "$master" ] || make_master $((minutes * 60)) "$master"
        [ -s "$inputs/stereo48k-${minutes}m.flac" ] ||
            ffmpeg -nostdin -v error -y -i "$master" -c:a flac "$inputs/stereo48k-${minutes}m.flac"
        [ -s "$inputs/stereo48k-${minutes}m.ogg" ] ||
            ffmpeg -nostdin -v error -y -i "$master" -c:a libvorbis -q:a 5 "$inputs/stereo48k-${minutes}m.ogg"
        [ -s "$inputs/stereo48k-${minutes}m.mp3" ] ||
            ffmpeg -nostdin -v error -y -i "$master" -c:a libmp3lame -b:a 192k "$inputs/stereo48k-${minutes}m.mp3"
        [ -s "$inputs/stereo48k-${minutes}m.wma" ] ||
            ffmpeg -nostdin -v error -y -i "$master" -c:a wmav2 -b:a 192k "$inputs/stereo48k-${minutes}m.wma"
        [ -s "$inputs/mono22k16-${minutes}m.wav" ] ||
            ffmpeg -nostdin -v error -y -i "$master" -ar 22050 -ac 1 -c:a pcm_s16le "$inputs/mono22k16-${minutes}m.wav"
    done
    local i
    for i in $(seq 1 200); do
        [ -s "$batch/short$i.wav" ] || make_master 2 "$batch/short$i.wav" "$i" $((200 + i))
    done
}

# The converters, each reading $1 and writing into $out/<program>.
run_engine() { "$program" "$out/engine" "$@"; }
run_ffmpeg() {
    local input
    for input in "$@"; do
        ffmpeg -nostdin -v error -y -i "$input" -ar 44100 -sample_fmt s16 "$out/ffmpeg/$(basename "${input%.*}").wav"
    done
}
run_ffsoxr() {
    local input
    for input in "$@"; do
        ffmpeg -nostdin -v error -y -i "$input" -af aresample=resampler=soxr:precision=20 -ar 44100 -sample_fmt s16 \
            "$out/ffsoxr/$(basename "${input%.*}").wav"
    done
}
run_sox() {
    local input
    for input in "$@"; do
        sox "$input" -r 44100 -b 16 "$out/sox/$(basename "${input%.*}").wav"
    done
}
export -f run_ffmpeg run_ffsoxr run_sox
export out

# Runs one converter on the inputs under /usr/bin/time (which counts the processes it starts); prints
# "WALL CPU KILOBYTES", or "fail fail fail".
measure() {
    local name=$1 report
    shift
    rm -rf "${out:?}/$name"
    mkdir -p "$out/$name"
    report=$(mktemp)
    if [ "$name" = engine ]; then
        /usr/bin/time -f '%e %U %S %M' -o "$report" "$program" "$out/engine" "$@" > /dev/null 2>&1 || echo fail >> "$report"
    else
        /usr/bin/time -f '%e %U %S %M' -o "$report" bash -c "run_$name \"\$@\"" _ "$@" > /dev/null 2>&1 ||
            echo fail >> "$report"
    fi
    if grep -q fail "$report"; then
        echo "fail fail fail"
    else
        awk 'END { printf "%.3f %.3f %d\n", $1, $2 + $3, $4 }' "$report"
    fi
    rm -f "$report"
}

median() {
    tr ' ' '\n' | grep -v '^$' | sort -g | awk '{ v[NR] = $1 } END { if (NR == 0 || v[1] == "fail") print "fail";
        else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

largest() {
    tr ' ' '\n' | grep -v '^$' | sort -g | tail -1
}

ratio() {
    case "$1$2" in *fail*) echo "n/a" ;; *) awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }' ;; esac
}

megabytes() {
    case "$1" in fail) echo "n/a" ;; *) awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }' ;; esac
}

programs=(engine ffmpeg ffsoxr sox)
row_format='%-22s | %7s %7s %6s | %7s %7s %6s | %7s %7s %6s | %7s %7s %6s | %5s %5s %5s %5s %5s %5s\n'

# Runs the programs in turn PAIRS times on the inputs and prints the row of medians for LABEL.
bench_row() {
    local label=$1 rounds=$2 round first k name result
    shift 2
    declare -A wall=() cpu=() peak=()
    for round in $(seq "$rounds"); do
        first=$(((round - 1) % ${#programs[@]}))
        for k in $(seq 0 $((${#programs[@]} - 1))); do
            name=${programs[$(((first + k) % ${#programs[@]}))]}
            result=$(measure "$name" "$@")
            read -r w c m <<< "$result"
            wall[$name]+="$w "
            cpu[$name]+="$c "
            peak[$name]+="$m "
        done
    done
    declare -A mw=() mc=() mm=()
    for name in "${programs[@]}"; do
        mw[$name]=$(median <<< "${wall[$name]}")
        mc[$name]=$(median <<< "${cpu[$name]}")
        mm[$name]=$(largest <<< "${peak[$name]}")
    done
    # shellcheck disable=SC2059
    printf "$row_format" "$label" \
        "${mw[engine]}" "${mc[engine]}" "$(megabytes "${mm[engine]}")" \
        "${mw[ffmpeg]}" "${mc[ffmpeg]}" "$(megabytes "${mm[ffmpeg]}")" \
        "${mw[ffsoxr]}" "${mc[ffsoxr]}" "$(megabytes "${mm[ffsoxr]}")" \
        "${mw[sox]}" "${mc[sox]}" "$(megabytes "${mm[sox]}")" \
        "$(ratio "${mw[engine]}" "${mw[ffmpeg]}")" "$(ratio "${mc[engine]}" "${mc[ffmpeg]}")" \
        "$(ratio "${mw[engine]}" "${mw[ffsoxr]}")" "$(ratio "${mc[engine]}" "${mc[ffsoxr]}")" \
        "$(ratio "${mw[engine]}" "${mw[sox]}")" "$(ratio "${mc[engine]}" "${mc[sox]}")"
}

make_inputs
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg); $(nproc) cores; $pairs runs of each program per input"
echo "wall and CPU in seconds (medians), peak resident memory in MB (largest); ratios are engine / other"
# shellcheck disable=SC2059
printf "$row_format" input e.wall e.cpu e.MB f.wall f.cpu f.MB fs.wall fs.cpu fs.MB s.wall s.cpu s.MB \
    "w/ff" "c/ff" "w/fs" "c/fs" "w/sox" "c/sox"
for minutes in "${lengths[@]}"; do
    for stem in stereo48k24-${minutes}m.wav stereo48k-${minutes}m.flac stereo48k-${minutes}m.ogg \
                stereo48k-${minutes}m.mp3 stereo48k-${minutes}m.wma mono22k16-${minutes}m.wav; do
        kind=${stem##*.}
        [[ $stem == mono* ]] && kind=mono
        if [[ " ${FORMATS:-wav flac ogg mp3 wma mono} " == *" $kind "* ]]; then
            bench_row "$stem" "$pairs" "$inputs/$stem"
        fi
    done
done
if [ "${BATCH_PAIRS:-3}" -gt 0 ]; then
    mapfile -t short_files < <(find "$batch" -name 'short*.wav' | sort -V)
    bench_row "batch of ${#short_files[@]} x 2 s" "${BATCH_PAIRS:-3}" "${short_files[@]}"
fi
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
