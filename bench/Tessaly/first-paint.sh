#!/usr/bin/env bash
# Starts a program and prints "first frame" once its window (found by its whole title) shows more than one
# colour, so that startup-bench.sh can time programs that do not report their first frame themselves. The
# program then runs on until this script gets TERM, which it passes on.
#
#   bench/Tessaly/first-paint.sh TITLE PROGRAM [ARGS...]
set -u
title=$1
shift
"$@" >/dev/null 2>&1 &
child=$!
trap 'kill -TERM "$child" 2>/dev/null; wait "$child"; exit 0' TERM INT

while kill -0 "$child" 2>/dev/null; do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1)
    if [[ -n "$id" ]]; then
        colours=$(import -window "$id" -depth 8 ppm:- 2>/dev/null | identify -format '%k' ppm:- 2>/dev/null)
        if ((${colours:-0} > 1)); then
            echo "first frame"
            break
        fi
    fi
    sleep 0.005
done
wait "$child"
