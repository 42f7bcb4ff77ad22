#!/usr/bin/env bash
# Starts a program and prints "first frame" once its window (found by its whole title) shows more than one
# colour, so that startup-bench.sh can time programs that do not report their first frame themselves. The
# program then runs on until this script gets TERM, which it passes on. A program that shows no frame within
# FIRST_PAINT_TIMEOUT seconds (default 60) is ended, and the script fails with a message, so that a start that
# went wrong (a start-up error box waiting for an answer) ends the benchmark instead of holding it.
#
#   bench/Tessaly/first-paint.sh TITLE PROGRAM [ARGS...]
set -u
title=$1
shift
"$@" >/dev/null 2>&1 &
child=$!
trap 'kill -TERM "$child" 2>/dev/null; wait "$child"; exit 0' TERM INT

# Ends the program and whatever it started (a message box runs in a process of its own), by their ids.
end_program() {
    local pids
    pids=$(pgrep -P "$child" 2>/dev/null | tr '\n' ' ')
    kill -TERM "$child" $pids 2>/dev/null
    sleep 2
    kill -KILL "$child" $pids 2>/dev/null
}

deadline=$((SECONDS + ${FIRST_PAINT_TIMEOUT:-60}))
while kill -0 "$child" 2>/dev/null; do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1)
    if [[ -n "$id" ]]; then
        colours=$(import -window "$id" -depth 8 ppm:- 2>/dev/null | identify -format '%k' ppm:- 2>/dev/null)
        if ((${colours:-0} > 1)); then
            echo "first frame"
            break
        fi
    fi
    if ((SECONDS > deadline)); then
        echo "first-paint.sh: no frame of '$title' within ${FIRST_PAINT_TIMEOUT:-60} s" >&2
        end_program
        exit 1
    fi
    sleep 0.005
done
wait "$child"
