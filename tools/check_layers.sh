#!/usr/bin/env bash
# Checks that no file of the runtime includes a file of a higher layer (runtime/README.md).
# Usage: tools/check_layers.sh [runtime-folder]
#
# The layers and the file of each come from one table, <runtime-folder>/layers.txt. Every
# #include "..." of every .h and .cpp file is resolved as the compiler does (beside the including
# file first, then from the runtime folder); includes that name no file of the runtime (the C++
# library, platform/, the game-data writer of the tests) are not the runtime's business here.
# Exit status 0 when every include keeps to the order and every file has a layer, else 1 with one
# line per offence.
set -euo pipefail
runtime=${1:-$(cd "$(dirname "$0")/../runtime" && pwd)}
table=$runtime/layers.txt
if [ ! -f "$table" ]; then
  echo "check_layers: no layer table at $table" >&2
  exit 1
fi

cd "$runtime"
find . -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's|^\./||' | LC_ALL=C sort | awk -v table="$table" '
# ---- The table: "layer <name>" rows give the order, lowest first; "<pattern> <layer>" rows place
# files, the first matching row deciding. Patterns are shell globs whose * also crosses folders. ----
function glob_to_regex(glob,   regex) {
    regex = glob
    gsub(/[.+^$(){}|\\]/, "\\\\&", regex)
    gsub(/\*/, ".*", regex)
    gsub(/\?/, ".", regex)
    return "^" regex "$"
}
function layer_of(path,   row) {
    for (row = 1; row <= rowCount; row++)
        if (path ~ rowRegex[row])
            return rowLayer[row]
    return ""
}
function folder_of(path) {
    return path ~ /\// ? substr(path, 1, match(path, /\/[^\/]*$/)) : ""
}
BEGIN {
    tableErrors = 0
    while ((getline line < table) > 0) {
        lineNumber++
        sub(/#.*/, "", line)
        fieldCount = split(line, field, " ")
        if (fieldCount == 0)
            continue
        if (fieldCount != 2) {
            printf "%s:%d: a row is \"layer <name>\" or \"<pattern> <layer>\"\n", table, lineNumber
            tableErrors++
        } else if (field[1] == "layer") {
            rank[field[2]] = ++layerCount
        } else if (!(field[2] in rank)) {
            printf "%s:%d: unknown layer \"%s\" (layers are declared before the rows that use them)\n", table, lineNumber, field[2]
            tableErrors++
        } else {
            rowCount++
            rowRegex[rowCount] = glob_to_regex(field[1])
            rowLayer[rowCount] = field[2]
        }
    }
    close(table)
    if (tableErrors > 0)
        exit 1
}
{ files[++fileCount] = $0; known[$0] = 1 }
END {
    if (tableErrors > 0)
        exit 1
    offences = 0
    for (f = 1; f <= fileCount; f++) {
        file = files[f]
        from = layer_of(file)
        if (from == "") {
            printf "%s: no row of layers.txt places this file\n", file
            offences++
            continue
        }
        lineNumber = 0
        while ((getline text < file) > 0) {
            lineNumber++
            if (text !~ /^[ \t]*#[ \t]*include[ \t]*"/)
                continue
            included = text
            sub(/^[^"]*"/, "", included)
            sub(/".*$/, "", included)
            target = folder_of(file) included
            if (!(target in known))
                target = included
            if (!(target in known))
                continue
            to = layer_of(target)
            if (rank[to] > rank[from]) {
                printf "%s:%d: %s includes %s (%s)\n", file, lineNumber, from, to, target
                offences++
            }
        }
        close(file)
    }
    if (offences > 0) {
        printf "check_layers: %d offence(s); a file may include its own layer and lower ones (runtime/README.md)\n", offences
        exit 1
    }
}'
