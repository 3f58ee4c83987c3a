// The background table's reader (Background_Load) over a "BGND" chunk. The first byte chooses the
// generation (bit 0: current, which reads the tile fields); the rest is the game data with the chunk
// body at its start. A table that loads must keep every tile-id row inside the bytes, and every
// animated tile read through it must come from the table.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Files/Background/Background_Main.h"
#include "Files/GameData/GameData.h"
#include "Files/GameData/GameDataView.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 20))
        return 0;
    GameData_State().currentGeneration = (data[0] & 1) != 0;
    std::vector<uint8_t> bytes(data + 1, data + size);
    const GameDataView view(bytes.data(), bytes.size());
    const GameDataChunk chunk{0, 0, 0, static_cast<uint32_t>(bytes.size())};
    if (Background_Load(view, chunk)) {
        const uint8_t* end = bytes.data() + bytes.size();
        for (int32_t index = 0; index < Background_Count(); ++index) {
            const CBackground* tileset = Background_Get(index);
            if (tileset == nullptr || tileset->tileIds == nullptr)
                continue;
            const auto* ids = reinterpret_cast<const uint8_t*>(tileset->tileIds);
            const uint64_t words = uint64_t(tileset->tileCount) * uint64_t(tileset->frameCount);
            if (ids < bytes.data() || uint64_t(end - ids) < words * 4)
                std::abort();
            for (int32_t tile = 0; tile < tileset->tileCount && tile < 64; ++tile)
                tileset->AnimatedTile(static_cast<uint32_t>(tile), tile);
            Background_GetName(index);
        }
    }
    Background_Free();
    return 0;
}
