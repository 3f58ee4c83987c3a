#pragma once
// A nametable turned into sprites: the most frequent tile is the background, every other cell
// becomes a sprite with its attribute palette, up to the 64 that OAM holds.

#include <array>
#include <cstdint>
#include <span>

#include "document/Nes.h"

namespace qor::formats {

// The tile that occurs most often among the 960 cells; of equal counts, the lowest value.
uint8_t BackgroundTile(std::span<const uint8_t, nes::NAMETABLE_TILES> cells);

// The OAM made from a nametable's 1024 bytes: sprites in row order (Y, tile, palette, X), the rest
// filled with (255, background tile, 0, 0).
std::array<uint8_t, nes::OAM_BYTES> NametableAsSprites(std::span<const uint8_t, nes::NAMETABLE_BYTES> nametable);

}  // namespace qor::formats
