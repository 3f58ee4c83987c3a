#pragma once
// "BGND": u32 count, count offsets of background entries (0: an empty slot). An entry is name (text),
// transparent, smooth, preload, the "TPAG" entry offset (0: none), the tile-data version; from
// version 2 on: tile width, tile height, horizontal and vertical separators, columns, frames per tile,
// tile count, an unused word, the frame length in microseconds (u64), then tile count x frames tile
// ids, the frames of one tile together.

#include "Writer.h"

namespace gamedata {

struct BackgroundEntry {
    std::string name;
    bool transparent = false, smooth = false, preload = true;
    RecordHandle page;  // a "TPAG" entry; none writes 0
    int32_t tileVersion = 2;
    int32_t tileWidth = 16, tileHeight = 16;
    int32_t separatorX = 0, separatorY = 0;
    int32_t columns = 1;
    int32_t framesPerTile = 1;
    int32_t tileCount = 1;
    int64_t frameLengthMicroseconds = 66666;
    // tileCount x framesPerTile; empty writes each tile as its own only frame.
    std::vector<uint32_t> tileIds;
};

void AddBackgroundChunk(GameDataWriter& writer, std::span<const std::optional<BackgroundEntry>> backgrounds);

}  // namespace gamedata
