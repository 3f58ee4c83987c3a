#!/usr/bin/env bash
# Checks that no file of a layered folder (the runtime, the editor) includes a file of a higher layer
# (runtime/README.md, the top of app/layers.txt).
# Usage: tools/check_layers.sh [folder]   (runtime when none is given; "app" checks the editor)
#
# The layers and the file of each come from one table, <folder>/layers.txt. Every #include "..." of
# every .h and .cpp file below the folder is resolved as the compiler does: beside the including
# file first, then from the folder, then from the table's search folders in their order. Includes
# that name no file there (the C++ library, generated headers, and for the runtime platform/ and the
# game-data writer of the tests) are not the check's business.
# Exit status 0 when every include keeps to the order and every file has a layer, else 1 with one
# line per offence.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-runtime}
# A plain name is a folder of the repository; anything else a path.
[[ $folder == */* ]] || folder=$root/$folder
if [ ! -f "$folder/layers.txt" ]; then
  echo "check_layers: no layer table at $folder/layers.txt" >&2
  exit 1
fi

cd "$folder"
table=$PWD/layers.txt
find . -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's|^\./||' | LC_ALL=C sort | awk -v table="$table" '
# ---- The table. "layer <name>" rows give the order, lowest first. "<pattern> <layer>" rows place
# files, the first matching row deciding; patterns are shell globs whose * also crosses folders.
# "search <folder>" rows name folders outside this one (relative to it) where includes are looked
# for, in the order of the rows; a file found there is named <folder>/<path> in patterns.
# "open <layer> <pattern>" rows let the matching files include files of that layer as well. ----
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
function opened_to(path, layer,   row) {
    for (row = 1; row <= openCount; row++)
        if (openLayer[row] == layer && path ~ openRegex[row])
            return 1
    return 0
}
function folder_of(path) {
    return path ~ /\// ? substr(path, 1, match(path, /\/[^\/]*$/)) : ""
}
function table_error(message) {
    printf "%s:%d: %s\n", table, lineNumber, message
    tableErrors++
}
function known_layer(name) {
    if (name in rank)
        return 1
    table_error("unknown layer \"" name "\" (layers are declared before the rows that use them)")
    return 0
}
# A file of a search folder, the answer kept: most includes name the same few headers.
function exists_outside(path,   line, status) {
    if (!(path in outside)) {
        status = (getline line < path)
        outside[path] = status >= 0
        if (status >= 0)
            close(path)
    }
    return outside[path]
}
# The file an include names, as the compiler finds it, or "" when it names none of the table.
function resolve(file, included,   target, s) {
    target = folder_of(file) included
    if (target in known)
        return target
    if (included in known)
        return included
    for (s = 1; s <= searchCount; s++) {
        target = search[s] "/" included
        if (exists_outside(target))
            return target
    }
    return ""
}
BEGIN {
    tableErrors = 0
    while ((getline line < table) > 0) {
        lineNumber++
        sub(/#.*/, "", line)
        fieldCount = split(line, field, " ")
        if (fieldCount == 0)
            continue
        if (fieldCount == 2 && field[1] == "layer") {
            rank[field[2]] = ++layerCount
        } else if (fieldCount == 2 && field[1] == "search") {
            search[++searchCount] = field[2]
        } else if (fieldCount == 2) {
            if (known_layer(field[2])) {
                rowCount++
                rowRegex[rowCount] = glob_to_regex(field[1])
                rowLayer[rowCount] = field[2]
            }
        } else if (fieldCount == 3 && field[1] == "open") {
            if (known_layer(field[2])) {
                openCount++
                openLayer[openCount] = field[2]
                openRegex[openCount] = glob_to_regex(field[3])
            }
        } else {
            table_error("a row is \"layer <name>\", \"search <folder>\", \"open <layer> <pattern>\" or \"<pattern> <layer>\"")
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
            target = resolve(file, included)
            if (target == "")
                continue
            to = layer_of(target)
            if (to == "") {
                printf "%s:%d: includes %s, which no row of layers.txt places\n", file, lineNumber, target
                offences++
            } else if (rank[to] > rank[from] && !opened_to(file, to)) {
                printf "%s:%d: %s includes %s (%s)\n", file, lineNumber, from, to, target
                offences++
            }
        }
        close(file)
    }
    if (offences > 0) {
        printf "check_layers: %d offence(s); a file may include its own layer and lower ones (%s)\n", offences, table
        exit 1
    }
}'
