// The table chunks the loader keeps: strings, code entries, global and game-end code, features,
// texture page entries; and the options chunk.

#include "Files/Debug/Console.h"
#include "Files/GameData/GameDataChunks.h"
#include "Files/Option/Option_Main.h"

namespace {

// Reads a count followed by that many signed 32-bit code indexes, replacing the length of the
// output list with the count. The indexes are not compared with the code table here.
bool ReadCodeIndexes(const GameDataView& file, const GameDataChunk& chunk, std::vector<int32_t>& out, const char* what)
{
    uint32_t count = 0;
    if (!GameData_ReadCountedTable(file, chunk, chunk.body, &count, what))
        return false;
    out.resize(count);
    // Entry i lies 4 + 4 * i bytes into the body, so with a body at 100 entry 2 is at 112. The sum
    // is made in 64 bits so that it cannot wrap to a low offset.
    for (uint32_t i = 0; i < count; ++i)
        file.S32(uint64_t{chunk.body} + 4 + 4 * uint64_t{i}, &out[i], what);
    return true;
}

}  // namespace

bool GameData_ScanStrings(const GameDataView& file, const GameDataChunk& chunk)
{
    LoaderConsole->Output("ID_STRG\n");
    GameDataState& state = GameData_State();
    if (!GameData_ReadCountedTable(file, chunk, chunk.body, &state.stringCount, "string table"))
        return false;
    // Points past the count at the first entry. Just the position and count are kept; the texts
    // themselves are not read here.
    state.stringTable = chunk.body + 4;
    return true;
}

bool GameData_ScanCode(const GameDataView& file, const GameDataChunk& chunk)
{
    LoaderConsole->Output("Code_Load()\n");
    GameDataState& state = GameData_State();
    // Set before the table is read, so a code chunk with a count of zero still counts as present.
    state.codePresent = true;
    if (!GameData_ReadCountedTable(file, chunk, chunk.body, &state.codeCount, "code table"))
        return false;
    state.codeTable = chunk.body + 4;
    return true;
}

bool GameData_ReadGlobalCode(const GameDataView& file, const GameDataChunk& chunk)
{
    return ReadCodeIndexes(file, chunk, GameData_State().globalCode, "global code list");
}

bool GameData_ReadGameEndCode(const GameDataView& file, const GameDataChunk& chunk)
{
    return ReadCodeIndexes(file, chunk, GameData_State().gameEndCode, "game-end code list");
}

// The stored pointers lead into the file's own bytes, so they are valid only while those bytes
// stay in place. A feature whose text offset is 0 is kept as null, and users of the list must
// expect that.
bool GameData_ReadFeatures(const GameDataView& file, const GameDataChunk& chunk)
{
    std::vector<const char*>& features = GameData_State().features;
    uint32_t count = 0;
    if (!GameData_ReadCountedTable(file, chunk, chunk.body, &count, "feature list"))
        return false;
    // Entries not reached because of a failure stay null instead of holding pointers from an
    // earlier load.
    features.assign(count, nullptr);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = 0;
        if (!file.U32(uint64_t{chunk.body} + 4 + 4 * uint64_t{i}, &offset, "feature")
            || !file.Text(offset, &features[i], "feature"))
            return false;
    }
    return true;
}

bool GameData_ReadTexturePages(const GameDataView& file, const GameDataChunk& chunk)
{
    uint32_t count = 0;
    if (!GameData_ReadCountedTable(file, chunk, chunk.body, &count, "texture page entries"))
        return false;
    // Keeps the position of the count itself, unlike the string and code tables, because the
    // texture reader reads the count again from here. It takes 0 to mean that there are no page
    // entries.
    GameData_State().texturePages = chunk.body;
    return true;
}

// The format version must already be in the state when this runs. Damage is not reported through
// the result: it stays recorded in the view, where the loader can see it.
bool GameData_ReadOptions(const GameDataView& file, const GameDataChunk& chunk)
{
    // A layout this runtime does not know leaves the defaults; only a damaged chunk refuses the load.
    if (!OPTN_Load(file, chunk.body, chunk.length, GameData_State().formatVersion) && !file.Damaged())
        DebugConsole->Output("OPTN: layout not supported, defaults kept\n");
    return true;
}

// Both arguments are ignored: the chunk is noted in the log and the load goes on.
bool GameData_NoteNineSlice(const GameDataView&, const GameDataChunk&)
{
    DebugConsole->Output("Nine-slice resource type not handled yet\n");
    return true;
}
