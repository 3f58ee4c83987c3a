#!/usr/bin/env bash
# Checks that runtime/README.md's folder table names every folder below runtime/Files/.
# Usage: tools/check_runtime_map.sh [runtime folder]   (the repository's runtime/ when none is given)
# A folder is named by a table row that starts with its path in backticks: | `Files/Sound/Effects/` |
# Exit status 0 when every folder has its row, else 1 with one line per folder that has none.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runtime=${1:-$root/runtime}
readme=$runtime/README.md
if [ ! -f "$readme" ]; then
  echo "check_runtime_map: no README at $readme" >&2
  exit 1
fi

missing=0
while IFS= read -r folder; do
  if ! grep -qF -- "| \`$folder/\` |" "$readme"; then
    echo "$folder/: no row of the folder table in $readme names it"
    missing=$((missing + 1))
  fi
done < <(cd "$runtime" && find Files -mindepth 1 -type d | LC_ALL=C sort)

if [ "$missing" -gt 0 ]; then
  echo "check_runtime_map: $missing folder(s) missing from the table"
  exit 1
fi
