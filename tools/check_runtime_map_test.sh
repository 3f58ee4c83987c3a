#!/usr/bin/env bash
# Tests tools/check_runtime_map.sh: the runtime as it stands has every folder in its README's table,
# and a folder planted in a copy of the runtime's folders is found and named.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
check=$root/tools/check_runtime_map.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

if ! output=$(bash "$check" 2>&1); then
  echo "FAIL: the runtime's README misses folders:"
  echo "$output"
  failures=$((failures + 1))
fi

# The copy holds the README and the folders alone: the check reads nothing else.
mkdir -p "$work/runtime"
cp "$root/runtime/README.md" "$work/runtime/"
(cd "$root/runtime" && find Files -type d) | (cd "$work/runtime" && xargs mkdir -p)
mkdir -p "$work/runtime/Files/Sound/Unlisted"
status=0
output=$(bash "$check" "$work/runtime" 2>&1) || status=$?
if [ "$status" != 1 ] || ! grep -qF "Files/Sound/Unlisted/: no row" <<< "$output"; then
  echo "FAIL: a folder missing from the table: exit status $status, output:"
  echo "$output"
  failures=$((failures + 1))
fi

if [ "$failures" -gt 0 ]; then
  echo "check_runtime_map_test: $failures failure(s)"
  exit 1
fi
echo "check_runtime_map_test: every folder of the runtime has its row and a missing one was found"
