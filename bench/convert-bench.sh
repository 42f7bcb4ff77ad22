#!/bin/bash
# Times the engine (ConvertBench) against sox and ffmpeg on the same inputs, each converting to 44100 Hz
# 16-bit WAV, and prints the time ratios (engine / other) and the peak memory of each.
#
# usage: bench/convert-bench.sh CONVERT_BENCH_PROGRAM [WORK_FOLDER] [REPEATS]
# The inputs (10 minutes of 48 kHz stereo 24-bit WAV, the same as FLAC, Ogg Vorbis and MP3, and a
# 22.05 kHz mono 16-bit WAV) are made once in WORK_FOLDER/inputs. Each run is repeated REPEATS times
# (default 3); the fastest wall time and the largest peak memory count. Build the program in Release.
set -euo pipefail

program=$(realpath "${1:?usage: $0 CONVERT_BENCH_PROGRAM [WORK_FOLDER] [REPEATS]}")
work=${2:-${TMPDIR:-/tmp}/convert-bench}
repeats=${3:-3}
inputs="$work/inputs"
mkdir -p "$inputs"

make_inputs() {
    local master="$inputs/stereo48k24.wav"
    if [ ! -s "$master" ]; then
        # Pink noise on the left, a tone on the right: broadband content for the codecs and the filter.
        ffmpeg -nostdin -v error -y -filter_complex \
            "anoisesrc=d=600:c=pink:r=48000:a=0.25[n];sine=f=997:r=48000:d=600[s];[n][s]amerge=inputs=2" \
            -c:a pcm_s24le "$master"
    fi
    [ -s "$inputs/stereo48k.flac" ] || ffmpeg -nostdin -v error -y -i "$master" -c:a flac "$inputs/stereo48k.flac"
    [ -s "$inputs/stereo48k.ogg" ] || ffmpeg -nostdin -v error -y -i "$master" -c:a libvorbis -q:a 5 "$inputs/stereo48k.ogg"
    [ -s "$inputs/stereo48k.mp3" ] || ffmpeg -nostdin -v error -y -i "$master" -c:a libmp3lame -b:a 192k "$inputs/stereo48k.mp3"
    [ -s "$inputs/mono22k16.wav" ] || ffmpeg -nostdin -v error -y -i "$master" -ar 22050 -ac 1 -c:a pcm_s16le "$inputs/mono22k16.wav"
}

# Runs a command under /usr/bin/time -v; prints "SECONDS KILOBYTES", or "fail fail" when it failed.
measure() {
    local report
    report=$(mktemp)
    if ! /usr/bin/time -v -o "$report" "$@" > /dev/null 2>&1; then
        rm -f "$report"
        echo "fail fail"
        return
    fi
    awk -F': ' '
        /Elapsed \(wall clock\)/ { n = split($2, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i] }
        /Maximum resident set size/ { k = $2 }
        END { printf "%.3f %d\n", s, k }' "$report"
    rm -f "$report"
}

# The fastest time and the largest memory of REPEATS runs.
best_of() {
    local best="" peak=0 result seconds kilobytes
    for _ in $(seq "$repeats"); do
        result=$(measure "$@")
        seconds=${result% *}
        kilobytes=${result#* }
        if [ "$seconds" = fail ]; then
            echo "fail fail"
            return
        fi
        if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$seconds; fi
        [ "$kilobytes" -gt "$peak" ] && peak=$kilobytes
    done
    echo "$best $peak"
}

ratio() {
    case "$1$2" in *fail*) echo "n/a" ;; *) awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }' ;; esac
}

megabytes() {
    case "$1" in fail) echo "n/a" ;; *) awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }' ;; esac
}

make_inputs
out="$work/out"
mkdir -p "$out/engine" "$out/sox" "$out/ffmpeg"

printf '%-18s %9s %9s %9s %12s %12s %10s %10s %10s\n' input engine_s sox_s ffmpeg_s engine/sox engine/ffmpeg \
    engine_MB sox_MB ffmpeg_MB
for input in "$inputs"/stereo48k24.wav "$inputs"/stereo48k.flac "$inputs"/stereo48k.ogg "$inputs"/stereo48k.mp3 \
             "$inputs"/mono22k16.wav; do
    name=$(basename "$input")
    stem=${name%.*}
    read -r engine_s engine_k < <(best_of "$program" "$out/engine" "$input")
    read -r sox_s sox_k < <(best_of sox "$input" -r 44100 -b 16 "$out/sox/$stem.wav")
    read -r ffmpeg_s ffmpeg_k < <(best_of ffmpeg -nostdin -v error -y -i "$input" -ar 44100 -sample_fmt s16 \
                                          "$out/ffmpeg/$stem.wav")
    printf '%-18s %9s %9s %9s %12s %12s %10s %10s %10s\n' "$name" "$engine_s" "$sox_s" "$ffmpeg_s" \
        "$(ratio "$engine_s" "$sox_s")" "$(ratio "$engine_s" "$ffmpeg_s")" \
        "$(megabytes "$engine_k")" "$(megabytes "$sox_k")" "$(megabytes "$ffmpeg_k")"
done
