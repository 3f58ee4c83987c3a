#!/usr/bin/env bash
# Tests tools/check_layers.sh: the runtime as it stands keeps its layers, and each fault planted in a
# copy of it is found and named.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
check=$root/tools/check_layers.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail()
{
  echo "FAIL: $1"
  failures=$((failures + 1))
}

if ! output=$(bash "$check" "$root/runtime" 2>&1); then
  fail "the runtime includes across its layers:"
  echo "$output"
fi

# Each case: what it plants | the file below runtime/ | the line appended to it | the expected exit
# status | a text the output must hold.
cases=(
  'an upward include|Files/Base/GC.cpp|#include "Files/Run/Run_Main.h"|1|Files/Base/GC.cpp:'
  'the same, named by layers|Files/Base/GC.cpp|#include "Files/Run/Run_Main.h"|1|objects includes frame (Files/Run/Run_Main.h)'
  'an upward include found beside the file|Files/Code/Value.cpp|#include "CompiledCode.h"|1|objects includes code (Files/Code/CompiledCode.h)'
  'a downward include|Files/Run/Step.cpp|#include "Files/Base/GC.h"|0|'
  'an include from outside the runtime|Files/Base/GC.cpp|#include "platform/window.h"|0|'
  'a file no row places|Extra/Extra.cpp|#include "Host/Mutex.h"|1|Extra/Extra.cpp: no row of layers.txt places this file'
  'a row naming no layer|layers.txt|Extra/* nowhere|1|unknown layer "nowhere"'
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name file line expectedStatus expectedText <<< "$entry"
  rm -rf "$work/runtime"
  cp -r "$root/runtime" "$work/runtime"
  mkdir -p "$(dirname "$work/runtime/$file")"
  printf '%s\n' "$line" >> "$work/runtime/$file"
  status=0
  output=$(bash "$check" "$work/runtime" 2>&1) || status=$?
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
echo "check_layers_test: the runtime keeps its layers and every planted fault was found"
