#!/usr/bin/env bash
# Tests tools/check_numbers.sh: the editor as it stands writes its numberings only in their homes,
# and each copy planted in a small fixture folder is found and named, while the same line in a home,
# or a bare number in a test, is not.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
check=$root/tools/check_numbers.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail()
{
  echo "FAIL: $1"
  failures=$((failures + 1))
}

if ! output=$(bash "$check" "$root/app" 2>&1); then
  fail "the editor keeps private copies of its numberings:"
  echo "$output"
fi

# Each case: what it plants | the file of the fixture | its line | the expected exit status | a text
# the output must hold.
cases=(
  'a private key code|tools/Pencil.cpp|constexpr int KEY_SHIFT = 16;|1|tools/Pencil.cpp:1: a private key code'
  'a private key code among other constants|ui/Widgets_test.cpp|constexpr int TITLE_Y = 19, KEY_ESCAPE = 27;|1|a private key code'
  'a private key code named after the key|oam/OamStep.cpp|constexpr int SHIFT_KEY = 16;|1|a private key code'
  'a private table of key codes|commands/EditKeys.cpp|namespace key {|1|a private table of key codes'
  'a name for the one table|commands/EditKeys.cpp|namespace key = qor::key;|0|'
  'a key code in its home|shell/kernels/KeyCodes.h|inline constexpr int KEY_SHIFT = 16;|0|'
  'a private surface flag|tools/WriteTool.cpp|constexpr int NAMETABLES_SURFACE = 2;|1|a private surface flag'
  'a private drawing target|tools/SelectionCommand.cpp|constexpr int CHR_PRESS = 3;|1|a private drawing target'
  'a bare surface flag|nametable/NamModule.cpp|    g.set_surfneedsupdate(2, true);|1|a bare surface flag'
  'a bare surface flag in a test|nametable/NamModule_test.cpp|    g.set_surfneedsupdate(2, true);|0|'
  'a bare drawing target|document/Restore.cpp|        g.set_drawwhere(0);|1|a bare drawing target'
  'a bare module number|shell/Overscan.cpp|    if (module == 12)|1|a bare module number'
  'a bare module list|shell/Grid.cpp|    if (ModuleIsOneOf({1, 2, 12}))|1|a bare module number'
  'a module by its name|shell/Grid.cpp|    if (g.currentmodule() == qor::module::OAM)|0|'
  'a bare tool binding|tools/Pencil.cpp|QOR_BIND_TOOL(6, PenTool, GetPixelColor, PenOptions)|1|a bare tool number'
  'a bare key code in a built-in|ui/Tooltips.cpp|    krl::keyboard_check(16);|1|a bare key code'
  'a bare page mark|tools/ToolDispatch.cpp|    if (chr >= 0 && chr <= 3) {|1|a bare page mark'
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name file line expectedStatus expectedText <<< "$entry"
  rm -rf "$work/app"
  mkdir -p "$(dirname "$work/app/$file")"
  printf '%s\n' "$line" > "$work/app/$file"
  status=0
  output=$(bash "$check" "$work/app" 2>&1) || status=$?
  if [ "$status" != "$expectedStatus" ]; then
    fail "$name: exit status $status, expected $expectedStatus"
    echo "$output"
  elif [ -n "$expectedText" ] && ! grep -qF -- "$expectedText" <<< "$output"; then
    fail "$name: the output does not hold \"$expectedText\""
    echo "$output"
  fi
done

if [ "$failures" -gt 0 ]; then
  echo "check_numbers_test: $failures failure(s)"
  exit 1
fi
echo "check_numbers_test: the editor writes its numberings in their homes and every planted copy was found"
