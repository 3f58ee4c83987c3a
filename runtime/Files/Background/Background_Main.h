#pragma once
// The background table: the images of the game data's "BGND" chunk by slot index, with their names.
// In current-generation game data each one is a tileset: a page image cut into a grid of tiles, with
// the frames of its animated tiles. Backgrounds are never added or removed while the game runs; a
// slot whose offset is 0 stays empty. Main thread only.

#include <cstdint>
#include <cstring>

struct GameDataChunk;
struct TPAGEntry;
class GameDataView;

struct CBackground {
    // The bounding size of the page entry; 0 without one.
    int32_t width = 0, height = 0;
    bool transparent = false, smooth = false, preload = false;
    // Into the loaded game data; null without one.
    TPAGEntry* pageEntry = nullptr;
    // The tile grid; all 0 for a plain background.
    int32_t tileWidth = 0, tileHeight = 0;
    int32_t tileSeparatorX = 0, tileSeparatorY = 0;
    int32_t tileColumns = 0;
    int32_t frameCount = 0;
    int32_t tileCount = 0;
    int64_t frameLengthMicroseconds = 0;
    // tileCount x frameCount tile numbers, the frames of one tile together; into the game data, where
    // they need not be aligned (read through TileId).
    const uint8_t* tileIds = nullptr;

    uint32_t TileId(size_t at) const
    {
        uint32_t id;
        std::memcpy(&id, tileIds + at * 4, sizeof id);
        return id;
    }

    // The tile a cell of that index shows at the animation frame (0: nothing, also for an index past
    // the table); the index itself when the tileset has no frame table.
    uint32_t AnimatedTile(uint32_t index, int32_t frame) const;
};

// Fills the table from the chunk body; false (the fault recorded in the view) for a damaged chunk:
// an entry, a page entry or a tile-id table that leaves the chunk, or a negative count.
bool Background_Load(const GameDataView& file, const GameDataChunk& chunk);
// Empties the table.
void Background_Free();
int32_t Background_Count();
CBackground* Background_Get(int32_t index);
bool Background_Exists(int32_t index);
// The first filled slot of exactly that name; -1 when none.
int32_t Background_Find(const char* name);
// "<undefined>" for an empty slot or an index outside the table.
const char* Background_GetName(int32_t index);
bool Background_RegisterChunkLoader();
