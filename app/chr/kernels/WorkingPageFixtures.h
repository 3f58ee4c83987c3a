#pragma once
// Working copies of CHR pages built by hand for the kernels' tests: 128 x 128 RGBA, 16 tiles a row.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "chr/kernels/FreeTiles.h"

namespace qor::fixtures {

// A blank page: grey 0, opaque.
inline std::vector<uint8_t> BlankWorkingPage()
{
    std::vector<uint8_t> page(65536, 0);
    for (size_t alpha = 3; alpha < page.size(); alpha += 4)
        page[alpha] = 255;
    return page;
}

inline void SetWorkingPixel(std::vector<uint8_t>& page, int tile, int x, int y, uint8_t grey)
{
    uint8_t* pixel = &page[static_cast<size_t>((tile % 16) * 32 + (tile / 16) * 4096 + y * 512 + x * 4)];
    pixel[0] = pixel[1] = pixel[2] = grey;
}

// The tiles a flag list marks, in order.
inline std::vector<int> FlaggedTiles(const qor::chr::TileFlags& flags)
{
    std::vector<int> tiles;
    for (int tile = 0; tile < 256; ++tile) {
        if (flags[static_cast<size_t>(tile)])
            tiles.push_back(tile);
    }
    return tiles;
}

}  // namespace qor::fixtures
