#pragma once
// Palette .dat files: the NES colour indices of the palette memory, 16 bytes for one half
// (background or sprites) or 32 for both, background first. No header.

#include <cstdint>
#include <span>

namespace qor::formats {

enum class DatKind { Background = 0, Sprites = 1, Both = 2 };

// Where in the palette memory a kind's bytes go, and how many a file of the kind needs.
struct DatRange {
    int offset;
    int count;
};
DatRange DatRangeOf(DatKind kind);

// The bytes into the palette run from its start; every entry at a multiple of 4 of the run takes
// `background` instead. The run is as long as the bytes, or shorter.
void StorePaletteEntries(std::span<const uint8_t> bytes, uint8_t background, std::span<uint8_t> palette);

}  // namespace qor::formats
