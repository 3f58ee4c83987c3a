/*
 * Holds the set of chunk ids the loader accepts and, for each, which reader handles it in either
 * pass. The row found for an id also picks the slot of its registered loader, so both lookups and
 * the registration go through the same search. The walk checks each chunk's bounds before handing
 * it to a visitor. Readers report trouble through one shared failure text in the kept state, which
 * is why they only need to answer false.
 */
#include "Files/GameData/GameDataChunks.h"

#include <cstdarg>
#include <cstdio>

namespace {

struct ChunkRow {
    char id[5];
    ChunkHandling handling;
};

// Every id the loader accepts. The header ids other than "GEN8" are read the same way in both
// passes, so a chunk the pre-scan accepts is never refused by the second pass.
constexpr ChunkHandling HEADER{GameData_ScanHeader, GameData_ReadHeader, false};
// Known but unused: the empty reader accepts the chunk, so it does not count as one still waiting
// for a registered loader.
constexpr ChunkHandling IGNORED{nullptr, GameData_Nothing, false};
constexpr ChunkHandling ELSEWHERE{nullptr, nullptr, true};

constexpr ChunkRow ROWS[] = {
    {"GEN8", HEADER},
    {"GEN7", HEADER},
    {"GENL", HEADER},
    {"GLOB", {nullptr, GameData_ReadGlobalCode, false}},
    {"FUNC", {nullptr, GameData_ReadFunctions, false}},
    {"BGND", ELSEWHERE},
    {"SOND", ELSEWHERE},
    {"CODE", {GameData_ScanCode, GameData_TranslateCode, false}},
    {"NINE", {nullptr, GameData_NoteNineSlice, false}},
    {"TPAG", {nullptr, GameData_ReadTexturePages, false}},
    {"LANG", ELSEWHERE},
    {"STRG", {GameData_ScanStrings, GameData_Nothing, false}},
    {"VARI", {GameData_ScanVariables, GameData_Nothing, false}},
    {"DAFL", IGNORED},
    {"EXTN", {GameData_ScanExtensions, GameData_Nothing, false}},
    {"HELP", IGNORED},
    {"RASP", IGNORED},
    {"PSPS", IGNORED},
    {"STAT", IGNORED},
    {"PATH", ELSEWHERE},
    {"EMBI", {nullptr, GameData_ReadEmbeddedImages, false}},
    {"PSEM", ELSEWHERE},
    {"ROOM", ELSEWHERE},
    {"KREN", {nullptr, GameData_ReadGameEndCode, false}},
    {"TGIN", {nullptr, GameData_ReadTextureGroups, false}},
    {"TMLN", ELSEWHERE},
    {"SEQN", ELSEWHERE},
    {"OPTN", {nullptr, GameData_ReadOptions, false}},
    {"AUDO", ELSEWHERE},
    {"AGRP", ELSEWHERE},
    {"SHDR", ELSEWHERE},
    {"TXTR", {nullptr, GameData_ReadTextures, false}},
    {"FEDS", ELSEWHERE},
    {"TAGS", ELSEWHERE},
    {"PSYS", ELSEWHERE},
    {"FEAT", {nullptr, GameData_ReadFeatures, false}},
    {"OBJT", ELSEWHERE},
    {"FONT", ELSEWHERE},
    {"SCPT", ELSEWHERE},
    {"SPRT", ELSEWHERE},
    {"ACRV", ELSEWHERE},
};
constexpr size_t ROW_COUNT = sizeof ROWS / sizeof ROWS[0];

// Slot i belongs to ROWS[i]; null until an owner registers.
GameDataChunkLoader s_registered[ROW_COUNT] = {};

int FindRow(uint32_t id)
{
    for (size_t i = 0; i < ROW_COUNT; ++i) {
        if (GameData_ChunkId(ROWS[i].id) == id)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

const ChunkHandling* GameData_FindChunk(uint32_t id)
{
    const int row = FindRow(id);
    return row < 0 ? nullptr : &ROWS[row].handling;
}

GameDataChunkLoader GameData_RegisteredLoader(uint32_t id)
{
    const int row = FindRow(id);
    return row < 0 ? nullptr : s_registered[row];
}

bool GameData_RegisterChunkLoader(const char* id, GameDataChunkLoader loader)
{
    // The tests run left to right and stop at the first zero, so a shorter id is never read past
    // its terminator. A fifth letter is refused too.
    if (id == nullptr || id[0] == 0 || id[1] == 0 || id[2] == 0 || id[3] == 0 || id[4] != 0)
        return false;
    const char letters[5] = {id[0], id[1], id[2], id[3], 0};
    const int row = FindRow(GameData_ChunkId(letters));
    if (row < 0 || !ROWS[row].handling.ownedElsewhere)
        return false;
    // A second registration replaces the first, and a null loader empties the slot.
    s_registered[row] = loader;
    return true;
}

void GameData_ClearChunkLoaders()
{
    for (GameDataChunkLoader& loader : s_registered)
        loader = nullptr;
}

ChunkIdText GameData_IdText(uint32_t id)
{
    // Zeroed first, so text[4] ends the string.
    ChunkIdText result{};
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>(id >> (8 * i));
        result.text[i] = c >= 0x20 && c < 0x7F ? c : '?';
    }
    return result;
}

bool GameData_WalkChunks(
    const GameDataView& file, bool (*visit)(const GameDataView&, const GameDataChunk&, void*), void* context)
{
    // Skips "FORM" and its length. A chunk at 8 with length 12 has its body at 16, and the next
    // chunk starts at 28. Each step moves at least 8 bytes, so empty chunks cannot stall the walk.
    uint64_t offset = 8;
    while (offset < file.Size()) {
        GameDataChunk chunk{};
        if (!file.U32(offset, &chunk.id, "chunk header") || !file.U32(offset + 4, &chunk.length, "chunk header"))
            return false;
        chunk.offset = static_cast<uint32_t>(offset);
        chunk.body = static_cast<uint32_t>(offset + 8);
        if (!file.Require(chunk.body, chunk.length, "chunk body"))
            return false;
        // A visitor that stops still yields true here; one that stops because of a failure must
        // pass that on through context.
        if (!visit(file, chunk, context))
            return true;
        offset = uint64_t{chunk.body} + chunk.length;
    }
    return true;
}

bool GameData_Refuse(const char* format, ...)
{
    std::string& failure = GameData_State().failure;
    // Later failures are often consequences of the first, so the kept text stays as it is until
    // the state is cleared.
    if (!failure.empty())
        return false;
    char reason[1024];
    va_list arguments;
    va_start(arguments, format);
    // Longer reasons are cut to 1023 characters.
    vsnprintf(reason, sizeof reason, format, arguments);
    va_end(arguments);
    failure = std::string("Failed to load the game: ") + reason;
    return false;
}

bool GameData_ReadCountedTable(
    const GameDataView& file, const GameDataChunk& chunk, uint64_t offset, uint32_t* count, const char* what)
{
    const uint64_t chunkEnd = uint64_t{chunk.body} + chunk.length;
    if (!file.U32(offset, count, what))
        return false;
    // Summed in 64 bits: a count of 0x40000000 times 4 would wrap to 0 in 32 bits and pass. With a
    // body at 100 and length 12, a count of 2 ends at 112 and fits; 3 ends at 116 and is refused.
    if (offset + 4 + uint64_t{*count} * 4 > chunkEnd) {
        file.Damage(what, offset);
        return false;
    }
    return true;
}

bool GameData_Nothing(const GameDataView&, const GameDataChunk&) { return true; }
