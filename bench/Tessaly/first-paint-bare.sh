#!/usr/bin/env bash
# The bare window of bench/ShellStartup, watched by first-paint.sh like the converter, so that both starts carry
# the same watching cost. startup-bench.sh calls it as its bare program: first-paint-bare.sh WIDTH HEIGHT.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
exec "$here/first-paint.sh" BareWindowBench "${ORVO_BARE_WINDOW:?the bare window program}" "$@" --stay
