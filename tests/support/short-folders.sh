#!/usr/bin/env bash
# Runs a test program with its temporary and runtime folders (TMPDIR, XDG_RUNTIME_DIR) in a fresh folder of /tmp,
# removed when it ends:
#
#   short-folders.sh PROGRAM ARGS...
#
# A Unix socket's path holds at most 107 bytes, and the tests make sockets in those folders (the single-instance
# hand-off, and the programs they start): in the build tree they would be as deep as the checkout is, and a deep
# checkout would leave the sockets unmade. Each run has folders of its own, so tests side by side share none.
set -uo pipefail
folder=$(mktemp -d /tmp/orvo-test.XXXXXX) || { echo "short-folders: cannot make a folder in /tmp" >&2; exit 1; }
trap 'rm -rf "$folder"' EXIT
mkdir -m 700 "$folder/tmp" "$folder/runtime" || exit 1
export TMPDIR="$folder/tmp" XDG_RUNTIME_DIR="$folder/runtime"
"$@"
