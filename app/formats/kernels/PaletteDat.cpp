/*
 * Maps a .dat kind to its place in the palette memory and stores its colours there, with the
 * shared background colour in the first entry of each sub-palette.
 */
#include "formats/kernels/PaletteDat.h"

#include <algorithm>

#include "document/Nes.h"

namespace qor::formats {

DatRange DatRangeOf(DatKind kind)
{
    // Serves as both the sprite half's offset and the size of one half.
    constexpr int HALF = nes::SPRITE_PALETTE_OFFSET;
    if (kind == DatKind::Both)
        return {0, nes::PALETTE_BYTES};
    return {kind == DatKind::Sprites ? HALF : 0, HALF};
}

void StorePaletteEntries(std::span<const uint8_t> bytes, uint8_t background, std::span<uint8_t> palette)
{
    // Bytes beyond the palette run are dropped, and entries beyond the bytes stay unchanged.
    const size_t count = std::min(bytes.size(), palette.size());
    for (size_t i = 0; i < count; ++i)
        palette[i] = i % nes::SUBPALETTE_COLOURS == 0 ? background : bytes[i];
}

}  // namespace qor::formats
