#pragma once
// The code-locals table of the game data: for each code entry its name and the names of its locals,
// from the block that follows the function links in "FUNC" (format 15 and above). The debugger
// names a running code entry's locals with it. Kept for the whole run; the next load replaces it.
//
// Block: u32 count, then per code entry {u32 local count, u32 code-name offset} followed by that
// many {s32 index, u32 local-name offset}; name offsets point into the file (0: no name).

#include <cstdint>
#include <string>
#include <vector>

class GameDataView;

struct CodeLocals {
    std::string codeName;
    std::vector<std::string> localNames;  // in the block's order; empty for a name offset of 0
};

// Reads the block from start up to end into the table; false, with the view damaged and the table
// empty, when a count or a name leaves the block or the file.
bool CodeLocals_Load(const GameDataView& file, uint64_t start, uint64_t end);
// The entry of that code name, null when the table has none.
const CodeLocals* CodeLocals_Find(const char* codeName);
void CodeLocals_Clear();
