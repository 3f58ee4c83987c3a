#pragma once
// Positions in bytecode to lines of source text. A code unit's debug information pairs bytecode
// offsets with source positions (characters, UTF-8 code points, from the start of its text), in
// increasing offset order; a source text's line table is built once, at its first look-up, and kept
// for the life of the process. "#line <file> <n>" lines rename the file and renumber what follows.
//
// Main thread only (the cache and the line buffer are shared).

#include <cstdint>
#include <string>
#include <vector>

struct DebugInfoEntry {
    int32_t offset;    // in the bytecode
    int32_t position;  // in the source text, in characters
};

struct CodeDebugInfo {
    const char* source = nullptr;  // NUL-terminated UTF-8, or null
    const DebugInfoEntry* entries = nullptr;
    int32_t count = 0;
};

struct SourceLineEntry {
    int32_t position;  // characters before the newline that starts the line; 0 for the first
    int32_t line;
    const char* file;  // of a "#line" directive above, or null
};

struct SourceLines {
    int32_t lineCount = 0;
    std::vector<SourceLineEntry> entries;  // one per line start, and a closing one
    std::vector<std::string> files;        // the texts the entries' file names point into
};

SourceLines SourceLines_Build(const char* text);
// The last entry whose offset does not exceed the given one, or null.
const DebugInfoEntry* DebugInfo_Find(const CodeDebugInfo& info, int32_t offset);
// The line of the entry's position, -1 when unknown; file (when given) receives the directive's file
// name or stays empty.
int32_t SourceLine_Number(const DebugInfoEntry* entry, const char* text, std::string* file = nullptr);
// The source line that holds the entry's position (at most 255 bytes), or "<unknown source line>".
const char* SourceLine_Text(const DebugInfoEntry* entry, const char* text);
// Forgets every cached line table (a new game's texts).
void SourceLines_ClearCache();
