#!/usr/bin/env bash
# Checks that the editor's small numberings are written only in their homes: key codes (qor::key,
# shell/kernels/KeyCodes.h), surface flags (qor::surface), drawing targets (qor::drawn), modules
# (qor::module), tools (qor::tool, the tool table) and the page mark's "all pages" (qor::chr).
# Usage: tools/check_numbers.sh [folder]   (app when none is given)
#
# A file other than a home fails on a private constant of one of them, in any file; and, outside the
# tests, on one of them written as a bare number where the controller or a built-in takes it. Tests
# may state a number as the rule they check gives it.
# Exit status 0 when nothing is found, else 1 with one line per finding.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-app}
[[ $folder == */* ]] || folder=$root/$folder
cd "$folder"

homes='^(shell/kernels/(KeyCodes|SurfaceNumbers|DrawTargets|ModuleNumbers)\.h|tools/kernels/ToolTable\.h|chr/kernels/SurfaceFlags\.h)$'
tests='(_test\.(cpp|h)|Fixtures\.h)$'

# Each rule: the files it reads (all, or code: not the tests) | what it finds | its extended regex.
rules=(
  'all|a private key code|\b(KEY_[A-Z0-9_]+|[A-Z0-9_]+_KEY)[[:space:]]*=[^=]'
  'all|a private table of key codes|namespace[[:space:]]+[a-z_]*key[a-z_]*[[:space:]]*\{'
  'all|a private surface flag|\b(NAMETABLES_SURFACE|SURFACE_[A-Z0-9_]+)[[:space:]]*=[^=]'
  'all|a private drawing target|\b(NAMETABLE|CHR|OAM|PALETTE)_PRESS[[:space:]]*=[^=]'
  'code|a bare surface flag|surfneedsupdate\([[:space:]]*[0-9]'
  'code|a bare drawing target|(set_drawwhere\([[:space:]]*[0-9]|drawwhere\(\)[[:space:]]*[!=<>]=?[[:space:]]*[0-9])'
  'code|a bare module number|(set_currentmodule\([[:space:]]*[0-9]|currentmodule\(\)[[:space:]]*[!=<>]=?[[:space:]]*[0-9]|\bmodule[[:space:]]*[!=]=[[:space:]]*[0-9]|ModuleIsOneOf\(\{[[:space:]]*[0-9])'
  'code|a bare tool number|(QOR_BIND_TOOL\([[:space:]]*[0-9]|set_(activetool|temptool)\([[:space:]]*[0-9]|(activetool|temptool)\(\)[[:space:]]*[!=]=[[:space:]]*[0-9])'
  'code|a bare key code|keyboard_[a-z_]+\([[:space:]]*([0-9]|'"'"')'
  'code|a bare page mark|\bchr[[:space:]]*<=[[:space:]]*[0-9]'
)

mapfile -t files < <(find . -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's|^\./||' | LC_ALL=C sort | grep -Ev "$homes" || true)
mapfile -t code < <(printf '%s\n' "${files[@]}" | grep -Ev "$tests" || true)

found=0
for rule in "${rules[@]}"; do
  scope=${rule%%|*}
  rest=${rule#*|}
  name=${rest%%|*}
  regex=${rest#*|}
  if [ "$scope" = all ]; then set -- "${files[@]}"; else set -- "${code[@]}"; fi
  [ $# -gt 0 ] || continue
  while IFS= read -r hit; do
    echo "${hit%%:*}:$(cut -d: -f2 <<< "$hit"): $name: $(cut -d: -f3- <<< "$hit" | sed 's/^[[:space:]]*//')"
    found=1
  done < <(grep -nHE -- "$regex" "$@" || true)
done
exit $found
