#pragma once
// The game-data chunks with the given ids, read by their registered loaders the way the loading pass
// hands them over: every chunk of the walk with one of the ids, in file order.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "Files/GameData/GameDataChunks.h"

inline void FuzzLoadChunks(const GameDataView& file, std::initializer_list<uint32_t> ids)
{
    std::vector<uint32_t> wanted(ids);
    GameData_WalkChunks(
        file,
        [](const GameDataView& view, const GameDataChunk& chunk, void* context) {
            const auto* ids = static_cast<const std::vector<uint32_t>*>(context);
            const GameDataChunkLoader load = GameData_RegisteredLoader(chunk.id);
            if (load != nullptr && std::find(ids->begin(), ids->end(), chunk.id) != ids->end())
                return load(view, chunk);
            return true;
        },
        &wanted);
}
