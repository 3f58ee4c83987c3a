#!/usr/bin/env bash
# Tests tools/check_layers.sh on one layered folder, runtime (the default) or app: the folder as it
# stands keeps its layers, and each fault planted in a copy of it is found and named.
# Usage: tools/check_layers_test.sh [runtime|app]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
check=$root/tools/check_layers.sh
tree=${1:-runtime}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail()
{
  echo "FAIL: $1"
  failures=$((failures + 1))
}

if ! output=$(bash "$check" "$root/$tree" 2>&1); then
  fail "the $tree folder includes across its layers:"
  echo "$output"
fi

# Each case: the folder | what it plants | the file below the folder | the line appended to it | the
# expected exit status | a text the output must hold.
cases=(
  'runtime|an upward include|Files/Base/GC.cpp|#include "Files/Run/Run_Main.h"|1|Files/Base/GC.cpp:'
  'runtime|the same, named by layers|Files/Base/GC.cpp|#include "Files/Run/Run_Main.h"|1|objects includes frame (Files/Run/Run_Main.h)'
  'runtime|an upward include found beside the file|Files/Profiler/Profiler.cpp|#include "Profiler_Dump.h"|1|code includes frame (Files/Profiler/Profiler_Dump.h)'
  'runtime|a downward include|Files/Run/Step.cpp|#include "Files/Base/GC.h"|0|'
  'runtime|an include from outside the runtime|Files/Base/GC.cpp|#include "platform/window.h"|0|'
  'runtime|a file no row places|Extra/Extra.cpp|#include "Host/Mutex.h"|1|Extra/Extra.cpp: no row of layers.txt places this file'
  'runtime|a row naming no layer|layers.txt|Extra/* nowhere|1|unknown layer "nowhere"'
  'app|the runtime'"'"'s insides in a model file|chr/TileOrder.cpp|#include "Files/IO/Sandbox.h"|1|model includes harness (../runtime/Files/IO/Sandbox.h)'
  'app|the runtime'"'"'s insides in the shell|shell/Zoom.cpp|#include "Files/Run/Run_Main.h"|1|shell includes harness (../runtime/Files/Run/Run_Main.h)'
  'app|an upward include|palette/Registers.cpp|#include "ui/Ui.h"|1|palette/Registers.cpp:'
  'app|the same, named by layers|palette/Registers.cpp|#include "ui/Ui.h"|1|model includes ui (ui/Ui.h)'
  'app|the harness outside a test|document/History.cpp|#include "harness/AppHarness.h"|1|model includes harness (harness/AppHarness.h)'
  'app|the harness and the runtime'"'"'s insides in a test|tools/NamTileSelection_test.cpp|#include "Files/IO/Sandbox.h"|0|'
  'app|a test above its own layer|chr/TileSelection_test.cpp|#include "shell/Public.h"|1|model includes shell (shell/Public.h)'
  'app|a kernel on the application interface|formats/kernels/Rle.cpp|#include "AppLayer/Krl.h"|1|kernel includes base (../runtime/AppLayer/Krl.h)'
  'app|a kernel on a script header|formats/kernels/Rle.h|#include "base/Shell.h"|1|kernel includes base (base/Shell.h)'
  'app|a kernel on the NES geometry|formats/kernels/Rle.cpp|#include "document/Nes.h"|0|'
  'app|the platform outside the program entry|ui/ColorThemes.cpp|#include "platform/window.h"|1|ui includes main (../platform/window.h)'
  'app|an include of a file no row places|document/Text.h|#include "tests/CMakeLists.txt"|1|includes ../tests/CMakeLists.txt, which no row of layers.txt places'
)
for entry in "${cases[@]}"; do
  IFS='|' read -r folder name file line expectedStatus expectedText <<< "$entry"
  [ "$folder" = "$tree" ] || continue
  # The copy sits where the folder sits, beside the repository's other folders, so that includes of
  # files outside it resolve as in the repository.
  rm -rf "$work/repo"
  mkdir -p "$work/repo"
  for other in "$root"/*; do
    [ "$(basename "$other")" = "$tree" ] || ln -s "$other" "$work/repo/"
  done
  cp -r "$root/$tree" "$work/repo/$tree"
  mkdir -p "$(dirname "$work/repo/$tree/$file")"
  printf '%s\n' "$line" >> "$work/repo/$tree/$file"
  status=0
  output=$(bash "$check" "$work/repo/$tree" 2>&1) || status=$?
  if [ "$status" != "$expectedStatus" ]; then
    fail "$name: exit status $status, expected $expectedStatus"
    echo "$output"
  elif [ -n "$expectedText" ] && ! grep -qF -- "$expectedText" <<< "$output"; then
    fail "$name: the output does not hold \"$expectedText\""
    echo "$output"
  fi
done

if [ "$failures" -gt 0 ]; then
  echo "check_layers_test: $failures failure(s)"
  exit 1
fi
echo "check_layers_test: the $tree folder keeps its layers and every planted fault was found"
