#pragma once
// Inside the loader: the table of known chunk ids, the chunk walk and the readers of the chunks
// the loader owns itself. Each reader takes the file view and the chunk; false refuses the load.

#include "Files/GameData/GameData.h"

// Visits every chunk after the "FORM" header in file order (empty ones too); stops early when
// visit answers false. False when a chunk header or body runs past the end of the file.
bool GameData_WalkChunks(
    const GameDataView& file, bool (*visit)(const GameDataView&, const GameDataChunk&, void*), void* context);

// What the passes do with a known id.
struct ChunkHandling {
    GameDataChunkLoader preScan;  // null: skipped by the pre-scan
    GameDataChunkLoader process;  // this loader's own second-pass reader; null: a registered owner's
    bool ownedElsewhere;          // read by the loader its owner registers
};

// Null for an id outside the known set.
const ChunkHandling* GameData_FindChunk(uint32_t id);
// The registered loader of an id read elsewhere; null when none is registered yet.
GameDataChunkLoader GameData_RegisteredLoader(uint32_t id);

// The id as printable text (other bytes as '?').
struct ChunkIdText {
    char text[5];
};
ChunkIdText GameData_IdText(uint32_t id);

// Records why the load is refused (the first reason wins) and answers false.
bool GameData_Refuse(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ---- This loader's own chunks ----
bool GameData_ScanHeader(const GameDataView& file, const GameDataChunk& chunk);
bool GameData_ReadHeader(const GameDataView& file, const GameDataChunk& chunk);
bool GameData_ScanStrings(const GameDataView& file, const GameDataChunk& chunk);
bool GameData_ScanCode(const GameDataView& file, const GameDataChunk& chunk);
bool GameData_TranslateCode(const GameDataView& file, const GameDataChunk& chunk);
bool GameData_ScanVariables(const GameDataView& file, const GameDataChunk& chunk);
bool GameData_ScanExtensions(const GameDataView& file, const GameDataChunk& chunk);
bool GameData_ReadFunctions(const GameDataView& file, const GameDataChunk& chunk);
bool GameData_ReadGlobalCode(const GameDataView& file, const GameDataChunk& chunk);
bool GameData_ReadGameEndCode(const GameDataView& file, const GameDataChunk& chunk);
bool GameData_ReadFeatures(const GameDataView& file, const GameDataChunk& chunk);
bool GameData_ReadTexturePages(const GameDataView& file, const GameDataChunk& chunk);
bool GameData_ReadTextures(const GameDataView& file, const GameDataChunk& chunk);
bool GameData_ReadTextureGroups(const GameDataView& file, const GameDataChunk& chunk);
bool GameData_ReadEmbeddedImages(const GameDataView& file, const GameDataChunk& chunk);
bool GameData_ReadOptions(const GameDataView& file, const GameDataChunk& chunk);
bool GameData_NoteNineSlice(const GameDataView& file, const GameDataChunk& chunk);
bool GameData_Nothing(const GameDataView& file, const GameDataChunk& chunk);

// Reads a u32 count at offset and checks that count u32 words follow inside the chunk.
bool GameData_ReadCountedTable(
    const GameDataView& file, const GameDataChunk& chunk, uint64_t offset, uint32_t* count, const char* what);
