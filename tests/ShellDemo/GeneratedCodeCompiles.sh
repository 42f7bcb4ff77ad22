#!/bin/bash
# The sources the skin editor's export generates compile as written: the demonstration program's skin is
# exported headless with the demo's skeleton templates (its window given children whose names clash as C++
# names), and every generated file is checked by the compiler against the framework's headers, each the way an
# application uses it.
# Usage: GeneratedCodeCompiles.sh <exporter> <templates folder> <compiler> <framework include folders...>
set -u
exporter=$1
templates=$2
compiler=$3
shift 3
includes=()
for folder in "$@"; do includes+=("-I$folder"); done

work=$(mktemp -d "${TMPDIR:-/tmp}/generated-code.XXXXXX")
trap 'rm -rf "$work"' EXIT
skins="$work/skins"
mkdir -p "$skins/SharedComponents"
cp -r "$templates" "$skins/SharedComponents/SkeletonTemplates"

"$exporter" "$skins" || { echo "FAIL: the export ran"; exit 1; }
generated="$skins/GeneratedCode"
skeletons="$skins/AppSkins/SkeletonSources"
files=("$generated"/StringTables.h "$generated"/ControlClassRegistrations.h "$generated"/AppControls_pch.h)
shopt -s nullglob
files+=("$skeletons"/*.h "$skeletons"/*.cpp)
shopt -u nullglob
for file in "${files[@]}"; do
    [[ -f "$file" ]] || { echo "FAIL: the export wrote no $file"; exit 1; }
done
if ! ls "$skeletons"/*.cpp >/dev/null 2>&1; then
    echo "FAIL: the export wrote no skeleton source"
    exit 1
fi
# The exporter gave the window two children without a name and one named "Button" beside "button": the
# window's skeleton binds all four, each through a member of its own.
if [[ $(grep -c 'BindChild<.*u""' "$skeletons/ShellDemo_Window.cpp") != 2 ]] || ! grep -q 'u"Button"' "$skeletons/ShellDemo_Window.cpp" ||
    ! grep -q 'u"button"' "$skeletons/ShellDemo_Window.cpp"; then
    echo "FAIL: the window's skeleton does not bind the children of clashing names"
    cat "$skeletons/ShellDemo_Window.cpp"
    exit 1
fi

# Each header is compiled as an application includes it; the registrations are a function body to include
# where the application's classes are known.
units=()
for file in "${files[@]}"; do
    unit="$work/$(basename "$file").check.cpp"
    case $file in
    *ControlClassRegistrations.h)
        printf '%s\n' '#include "ControlBase/Skin/ControlFactory.h"' '#include "AppControls_pch.h"' \
            'namespace Orvo::ShellDemo {' "#include \"$file\"" \
            'void RegisterAll(const ControlFactoryRCPtr& factory) { RegisterControlClasses(factory); }' '}' >"$unit" ;;
    *.h) printf '#include "%s"\n' "$file" >"$unit" ;;
    *) unit=$file ;;
    esac
    units+=("$unit")
done

# One compiler per file, four at a time.
printf '%s\0' "${units[@]}" |
    xargs -0 -n 1 -P 4 bash -c 'file=${!#}
        if out=$("$0" -std=c++20 -fsyntax-only -Wall -Werror "${@:1:$#-1}" "$file" 2>&1); then
            echo "ok: $file"
        else
            echo "FAIL: $file"; echo "$out"; exit 1
        fi' "$compiler" "${includes[@]}" "-I$generated" "-I$skeletons"
