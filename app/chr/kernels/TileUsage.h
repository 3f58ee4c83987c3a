#pragma once
// Which tile numbers the document uses: the tile bytes of the nametables (never their attribute
// bytes) and of the visible sprites (Y below 240). One pass over the bytes each; entry t is 1 when
// tile t is used.

#include <cstdint>
#include <span>

#include "chr/kernels/FreeTiles.h"

namespace qor::chr {

// The tiles of nametable `activeNametable`, or of all four with `allNametables`. With `pairs` a tile
// marks its pair partner (t xor 1) too. A nametable outside 0-3 reads as zeros.
TileFlags BackgroundUsage(std::span<const uint8_t> nametables, int activeNametable, bool allNametables, bool pairs);

// The tiles of the visible sprites on `page`. Without `pairs` every visible sprite's tile byte, the
// page not consulted. With `pairs` (8x16 sprites) bit 0 of the tile byte picks the page and the
// sprite marks both tiles of its pair; a page other than 0 and 1 marks nothing.
TileFlags SpriteUsage(std::span<const uint8_t> oam, bool pairs, int page);

// The raw tile bytes of the visible sprites.
TileFlags SpriteTileBytes(std::span<const uint8_t> oam);

}  // namespace qor::chr
