// The "PATH" chunk of a game-data file, read by its loader the way the second pass hands it over: every
// chunk of the walk with that id. A refused chunk records why; nothing is read outside the file. Every
// path read is then sampled along its length, as followers and path_get_x do.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ChunkLoaderFuzz.h"
#include "Files/Path/Path_Main.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    static const bool ready = Path_RegisterChunkLoader();
    (void)ready;
    std::vector<uint8_t> bytes(data, data + size);
    const GameDataView view(bytes.data(), bytes.size());
    FuzzLoadChunks(view, {GameData_ChunkId("PATH")});
    for (int32_t index = 0; Path_Count() > 0 && index < 64; ++index) {
        const CPath* path = Path_Get(index);
        if (path == nullptr)
            continue;
        // A path the loader kept is measurable, so every sample is a number.
        if (!std::isfinite(path->GetLength()))
            std::abort();
        for (float fraction = 0.0f; fraction <= 1.0f; fraction += 0.125f) {
            if (std::isnan(path->GetX(fraction)) || std::isnan(path->GetY(fraction)))
                std::abort();
        }
    }
    Path_FreeAll();
    return 0;
}
