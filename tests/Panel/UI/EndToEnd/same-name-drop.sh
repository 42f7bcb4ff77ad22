#!/usr/bin/env bash
# Files that share a name as long as a file name may be: the drop names them with counters that survive (the
# name before the counter gives way), the window answers at once, and the names reach the output folder.
set -euo pipefail
source "${ORVO_E2E_LIB:?}"
source "$(dirname "${BASH_SOURCE[0]}")/tessaly-e2e.sh"
tessaly_setup "$@"

k() { printf "%${1}s" "" | tr ' ' k; }
full=$(k 251)    # 255 bytes with ".wav"
almost=$(k 250)  # 254 bytes with ".wav"
copies=()
for ((i = 0; i < 11; i++)); do
    mkdir -p "$in/copy$i"
    tessaly_make_tone "$in/copy$i/$almost.wav" 22050 1 16 0.1
    copies+=("$in/copy$i/$almost.wav")
done
mkdir -p "$in/one" "$in/two"
tessaly_make_tone "$in/one/$full.wav" 22050 1 16 0.1
cp "$in/one/$full.wav" "$in/two/$full.wav"

tessaly_start
tessaly_drop "${copies[@]}"
tessaly_convert "$out"
expected=("$almost.wav" "$(k 249)10.wav")
for ((i = 1; i < 10; i++)); do
    expected+=("$almost$i.wav")
done
for name in "${expected[@]}"; do
    tessaly_wait_file "$out/$name" 60
done
tessaly_wait_not_writing "$out" 60
# A drop during the run is refused, and a close then asks about the run.
tessaly_wait_all_converted
count=$(ls "$out" | wc -l)
((count == 11)) || e2e_fail "expected 11 outputs, found $count: $(ls "$out")"

# Two names of 255 bytes: the window still closes at once after the drop.
tessaly_drop "$in/one/$full.wav" "$in/two/$full.wav"
e2e_key "$window" alt+F4
e2e_wait_exit "$E2E_PID" 15
((E2E_EXIT_CODE == 0)) || e2e_fail "the program ended with exit code $E2E_EXIT_CODE"
echo "same-named files got numbered names and the window answered"
