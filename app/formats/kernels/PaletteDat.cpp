#include "formats/kernels/PaletteDat.h"

#include <algorithm>

#include "document/Nes.h"
#include "palette/kernels/PaletteModel.h"

namespace qor::formats {

uint8_t CappedColour(uint8_t colour) { return std::min<uint8_t>(colour, palette::HIGHEST_COLOUR); }

DatRange DatRangeOf(DatKind kind)
{
    constexpr int HALF = nes::SPRITE_PALETTE_OFFSET;
    if (kind == DatKind::Both)
        return {0, nes::PALETTE_BYTES};
    return {kind == DatKind::Sprites ? HALF : 0, HALF};
}

void StorePaletteEntries(std::span<const uint8_t> bytes, uint8_t background, std::span<uint8_t> palette)
{
    const size_t count = std::min(bytes.size(), palette.size());
    for (size_t i = 0; i < count; ++i)
        palette[i] = CappedColour(i % nes::SUBPALETTE_COLOURS == 0 ? background : bytes[i]);
}

}  // namespace qor::formats
