#!/usr/bin/env bash
# Runs one fuzz target (built by fuzz/build.sh) for a number of seconds, starting from its seed corpus.
# New inputs and crash reproducers go to build-fuzz/fuzz/runs/TARGET/, never into the source tree.
# usage: fuzz/run.sh TARGET [SECONDS] [libFuzzer options...]      (default 300 seconds)
# e.g.   fuzz/run.sh audio 600 -fork=1 -ignore_crashes=1      to keep going past a known finding
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
build="${ORVO_FUZZ_BUILD_DIR:-$root/build-fuzz}"
target="${1:?usage: fuzz/run.sh TARGET [SECONDS] [libFuzzer options...]}"
seconds="${2:-300}"
shift $(( $# >= 2 ? 2 : 1 ))

program="$build/fuzz/fuzz_$target"
[[ -x "$program" ]] || { echo "no $program: run fuzz/build.sh $target first" >&2; exit 1; }
runs="$build/fuzz/runs/$target"
# The targets write the files their inputs become below TMPDIR: into memory where the system offers it,
# since writing them to disk would take most of each run's time.
scratch="$runs/tmp"
if [[ -d /dev/shm && -w /dev/shm ]]; then
    scratch="/dev/shm/orvo-fuzz-$target-$$"
fi
mkdir -p "$runs/corpus" "$runs/artifacts" "$scratch"
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"
# The leak check must not follow loaded modules' thread-local blocks, as in the tests (cmake/OrvoTesting.cmake).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_tls_get_addr=0"
"$program" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
     -artifact_prefix="$runs/artifacts/" "$@" "$runs/corpus" "$here/corpus/$target"
