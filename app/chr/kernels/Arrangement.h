#pragma once
// A CHR page in its 8x16 arrangement: the same 256 tiles, moved so that cell k holds the tile that
// 8x16 order shows there (qor::chr::CellTile8x16). Over 2-bitplane pages a tile is 16 bytes; over RGBA
// working images (qor::chr::WORKING_PAGE_BYTES) it is a block of 8 x 8 pixels. These are the CPU form
// of what the arrangement surfaces hold.

#include <cstdint>
#include <span>

namespace qor::chr {

// 2-bitplane pages of nes::PAGE_BYTES. Nothing is written when either span is too short; the spans
// must not overlap.
void Arrange8x16(std::span<const uint8_t> page, std::span<uint8_t> arranged);
void Unarrange8x16(std::span<const uint8_t> arranged, std::span<uint8_t> page);

// RGBA images of WORKING_PAGE_BYTES, under the same rules.
void Arrange8x16Image(std::span<const uint8_t> image, std::span<uint8_t> arranged);
void Unarrange8x16Image(std::span<const uint8_t> arranged, std::span<uint8_t> image);

}  // namespace qor::chr
