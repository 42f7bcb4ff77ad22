#!/bin/sh
# Stands in for an installer: records how it was started (its own path, then each argument).
{ printf '%s' "$0"; for argument in "$@"; do printf '|%s' "$argument"; done; printf '\n'; } >> "$BRAMWICK_TEST_LOG"
