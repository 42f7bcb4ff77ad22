#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer and the address and undefined-behaviour sanitizers in a
# build folder of their own (build-fuzz, or $ORVO_FUZZ_BUILD_DIR). Installs what is missing first.
# usage: fuzz/build.sh [TARGET...]      (default: every target; a target is a file name in fuzz/targets)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
build="${ORVO_FUZZ_BUILD_DIR:-$root/build-fuzz}"

# Installs clang and its run-time libraries (scripts/packages/fuzz.txt) with everything else.
bash "$root/scripts/setup"

# Every library is instrumented for coverage (ORVO_FUZZ); only the targets link libFuzzer's main. -O1 keeps
# the runs fast and leaves assertions on; line tables are all a report needs.
cmake -S "$root" -B "$build" -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
      -DORVO_SANITIZE=ON -DORVO_BUILD_TESTS=ON -DORVO_FUZZ=ON >/dev/null

targets=("$@")
if (( ${#targets[@]} == 0 )); then
    for source in "$here"/targets/*.cpp; do
        targets+=("$(basename "$source" .cpp)")
    done
fi
cmake --build "$build" -j "${ORVO_FUZZ_JOBS:-4}" --target "${targets[@]/#/fuzz_}"
