#pragma once
// A CHR page in two forms: the document's 2-bitplane bytes (qor::nes tile layout) and the editor's
// working copy, 128 x 128 RGBA pixels whose grey level codes each pixel's value 0-3.

#include <array>
#include <cstdint>
#include <span>

#include "document/Nes.h"

namespace qor::chr {

inline constexpr int WORKING_PIXEL_BYTES = 4;
inline constexpr int WORKING_ROW_BYTES = nes::PAGE_SIZE * WORKING_PIXEL_BYTES;
inline constexpr int WORKING_PAGE_BYTES = nes::PAGE_SIZE * WORKING_ROW_BYTES;

// The value a red byte of the working copy stands for: the grey levels 0, 50, 100 and 180 give 0-3;
// any other byte gives its two lowest bits.
int ValueOfRed(uint8_t red);

// Writes the working copy of `planes` (PAGE_BYTES) into `rgba` (WORKING_PAGE_BYTES): value v becomes
// colours[v] (red in bits 0-7, green 8-15, blue 16-23), always opaque, so value 0 stays value 0
// whatever the background colour is. Nothing is written when either span is too short.
void DecodePage(
    std::span<const uint8_t> planes, const std::array<int, nes::COLOURS_PER_TILE>& colours, std::span<uint8_t> rgba);

// Writes the bit planes of the working copy `rgba` into `planes`, reading only the red bytes. Nothing
// is written when either span is too short.
void EncodePage(std::span<const uint8_t> rgba, std::span<uint8_t> planes);

}  // namespace qor::chr
