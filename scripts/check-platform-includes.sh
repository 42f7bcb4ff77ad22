#!/usr/bin/env bash
# Platform/ knows the system and nothing above it: no file there may include a header of the framework
# (a folder of OrvoFramework/), of the converter (Panel/) or of the launcher (Launcher/). Names every
# include that does, with its file and line, and fails.
# usage: scripts/check-platform-includes.sh [source root]
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root"

# Framework headers are included by their path below OrvoFramework/ ("Application/RootWindow.h") or from the
# source root ("OrvoFramework/Application/RootWindow.h"); the folders are read, so a new one is covered too.
upper=(OrvoFramework Panel Launcher)
for folder in OrvoFramework/*/; do
    upper+=("$(basename "$folder")")
done
pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($(IFS='|'; echo "${upper[*]}"))/"

if found=$(grep -rnE --include='*.h' --include='*.hpp' --include='*.c' --include='*.cpp' --include='*.in' \
                "$pattern" Platform); then
    while IFS= read -r hit; do
        file=${hit%%:*}
        rest=${hit#*:}
        line=${rest%%:*}
        header=$(sed -E 's/^[^"<]*["<]([^">]*)[">].*/\1/' <<<"${rest#*:}")
        echo "$file:$line: includes \"$header\", a header above the platform layer" >&2
    done <<<"$found"
    echo "check-platform-includes: Platform/ must include only system, library and Platform/ headers" >&2
    exit 1
fi
echo "check-platform-includes: Platform/ includes no framework header"
