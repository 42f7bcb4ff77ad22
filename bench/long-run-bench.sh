#!/bin/bash
# The long-file case as a new user meets it: COUNT FLAC files (default 12) of MINUTES each (default 40) at 96 kHz,
# 24-bit stereo, converted by ConvertBench --estimate as the window's run converts them. Prints how long the run
# reads its sources before the first file starts (the measuring pass, while the window shows an empty bar) and the
# progress bar's first estimate of the time left, once the first file has ended, against the time the rest of the
# run really took. The files are made once in WORK_FOLDER with sox (one file, copied: 40 minutes make about 110 MB
# of FLAC each); every output is removed afterwards. Build the program in Release.
#
# usage: bench/long-run-bench.sh CONVERT_BENCH_PROGRAM [WORK_FOLDER] [MINUTES] [COUNT]
set -euo pipefail

program=$(realpath "${1:?usage: $0 CONVERT_BENCH_PROGRAM [WORK_FOLDER] [MINUTES] [COUNT]}")
work=${2:-${TMPDIR:-/tmp}/long-run-bench}
minutes=${3:-40}
count=${4:-12}
inputs="$work/inputs-${minutes}m"
out="$work/out"
mkdir -p "$inputs" "$out"

first="$inputs/long-01.flac"
[ -s "$first" ] || sox -V1 -n -r 96000 -c 2 -b 24 "$first" synth $((minutes * 60)) sine 440 vol 0.5
files=("$first")
for i in $(seq 2 "$count"); do
    copy=$(printf '%s/long-%02d.flac' "$inputs" "$i")
    [ -s "$copy" ] || cp "$first" "$copy"
    files+=("$copy")
done

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg); $(nproc) cores; $count files of $minutes minutes"
"$program" --estimate "$out" "${files[@]}" | grep -v '^0	'
rm -f "$out"/*.wav
