#!/usr/bin/env bash
# The read-fault shim in a program built as the program under test is (with the sanitizers, in a sanitizer
# build), loaded by e2e_read_fault_program: reads of a matching file fail with EIO from the first byte, or from
# byte N on with the bytes before it read, through read and through pread; other files read to their end. Loaded
# by e2e_read_hold_program, such a read waits at byte N while the gate file exists and then reads to the end.
set -euo pipefail
source "${ORVO_E2E_LIB:-$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh}"
probe=${1:?usage: read-fault-selftest.sh READFAULTPROBE}
work=$(mktemp -d "${TMPDIR:-/tmp}/e2e-read-fault-XXXXXX")
trap 'rm -rf "$work"' EXIT
head -c 100000 /dev/zero >"$work/failing.bin"
cp "$work/failing.bin" "$work/other.bin"

# after  file  how  chunk  expected
cases=(
    "0     failing.bin read  4096 0 EIO"
    "0     failing.bin pread 4096 0 EIO"
    "10000 failing.bin read  4096 10000 EIO"
    "10000 failing.bin pread 4096 10000 EIO"
    "10000 failing.bin read  1    10000 EIO"
    "0     other.bin   read  4096 100000 end"
    "0     other.bin   pread 4096 100000 end"
)
for entry in "${cases[@]}"; do
    read -r after file how chunk bytes ending <<<"$entry"
    e2e_read_fault_program "$work/bin/ReadFaultProbe" "*/failing.bin" "$after" "$probe"
    got=$("$work/bin/ReadFaultProbe" "$work/$file" "$how" "$chunk")
    [[ "$got" == "$bytes $ending" ]] || e2e_fail "failing from byte $after, $how of $file in $chunk-byte pieces gave '$got', not '$bytes $ending'"
done

# A held read: still waiting well after an unheld read of the file ends, then done once the gate is gone.
for how in read pread; do
    touch "$work/gate"
    e2e_read_hold_program "$work/bin/ReadFaultProbe" "*/failing.bin" 10000 "$work/gate" "$probe"
    "$work/bin/ReadFaultProbe" "$work/failing.bin" "$how" 4096 >"$work/held.out" &
    held=$!
    sleep 1
    kill -0 "$held" 2>/dev/null || e2e_fail "a held $how did not wait for the gate: $(cat "$work/held.out")"
    rm "$work/gate"
    wait "$held"
    [[ "$(cat "$work/held.out")" == "100000 end" ]] || e2e_fail "a held $how gave '$(cat "$work/held.out")' once let go"
done
echo "the shim failed and held the reads it was asked to, and only those"
