#pragma once
// The 8 x 8 RGBA block of a tile in a CHR page's 128 x 128 working copy, read out and written back.

#include <array>
#include <cstdint>
#include <vector>

#include "AppLayer/BufferView.h"

namespace qor::tools {

using TilePixels = std::array<uint8_t, 8 * 8 * 4>;

TilePixels ReadTile(const krl::BufferBytes& page, int tile);
void WriteTile(krl::BufferBytes& page, int tile, const TilePixels& pixels);

}  // namespace qor::tools
