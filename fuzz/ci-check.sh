#!/usr/bin/env bash
# What CI asks of the fuzz targets: that they build with clang and libFuzzer, and that each runs a few
# seconds from its starting corpus without a finding. The long runs that look for new findings are
# fuzz/run.sh's. A clang build folder configured with ORVO_FUZZ=ON and named by ORVO_FUZZ_BUILD_DIR is
# built as it is; otherwise fuzz/build.sh configures build-fuzz first.
# usage: fuzz/ci-check.sh [SECONDS]      (default 5 per target)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
seconds="${1:-5}"
build="${ORVO_FUZZ_BUILD_DIR:-$root/build-fuzz}"

targets=()
for source in "$here"/targets/*.cpp; do
    targets+=("fuzz_$(basename "$source" .cpp)")
done
# clang's warnings about the framework's templates would bury the test output: the build speaks on failure only.
build_log="$(mktemp)"
if grep -qs '^ORVO_FUZZ:BOOL=ON' "$build/CMakeCache.txt"; then
    build_command=(cmake --build "$build" -j "${ORVO_FUZZ_JOBS:-$(nproc)}" --target "${targets[@]}")
else
    build_command=(env ORVO_FUZZ_JOBS="${ORVO_FUZZ_JOBS:-$(nproc)}" bash "$here/build.sh")
fi
if ! "${build_command[@]}" >"$build_log" 2>&1; then
    tail -n 200 "$build_log"
    rm -f "$build_log"
    echo "fuzz/ci-check: the fuzz targets did not build" >&2
    exit 1
fi
rm -f "$build_log"
for source in "$here"/targets/*.cpp; do
    target="$(basename "$source" .cpp)"
    log="$(mktemp)"
    if ! bash "$here/run.sh" "$target" "$seconds" >"$log" 2>&1; then
        cat "$log"
        rm -f "$log"
        echo "fuzz/ci-check: $target failed; its input is in $build/fuzz/runs/$target/artifacts/" >&2
        exit 1
    fi
    echo "fuzz/ci-check: $target ran ${seconds}s: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" || true)"
    rm -f "$log"
done
