#pragma once
// A small CPU reference of what the nametable pictures must show, written from the NES layout
// alone: tiles from the 2-bitplane CHR bytes (plane 0 then plane 1, bit 7 the leftmost pixel),
// nametables of 32 x 30 tile numbers, attribute bytes of 4 x 4 cells with two bits per 2 x 2
// quadrant. Pixel values and palettes show as the greys 0, 50, 100, 180, opaque.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace reference {

inline constexpr std::array<uint8_t, 4> GREYS = {0, 50, 100, 180};

// Value 0-3 of pixel (x, y) of `tile` on CHR page `page` of the raw CHR bytes.
inline int TileValue(std::span<const uint8_t> chr, int page, int tile, int x, int y)
{
    const size_t row = static_cast<size_t>(page * 4096 + tile * 16 + y);
    const int low = (chr[row] >> (7 - x)) & 1;
    const int high = (chr[row + 8] >> (7 - x)) & 1;
    return high * 2 + low;
}

// The palette of cell (column, row) of a nametable's 1024 bytes.
inline int CellPalette(std::span<const uint8_t> nametable, int column, int row)
{
    const uint8_t byte = nametable[static_cast<size_t>(960 + (row / 4) * 8 + column / 4)];
    const int shift = ((row % 4) / 2) * 4 + ((column % 4) / 2) * 2;
    return (byte >> shift) & 3;
}

inline void PutGrey(std::vector<uint8_t>& image, size_t pixel, uint8_t grey)
{
    image[pixel * 4] = image[pixel * 4 + 1] = image[pixel * 4 + 2] = grey;
    image[pixel * 4 + 3] = 255;
}

// The four nametables side by side, 512 x 480 RGBA, tiles from CHR page `page`.
inline std::vector<uint8_t> FourNametables(std::span<const uint8_t> chr, int page, std::span<const uint8_t> nametables)
{
    std::vector<uint8_t> image(512 * 480 * 4);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 512; ++x) {
            const int nametable = (y / 240) * 2 + x / 256;
            const int column = (x % 256) / 8;
            const int row = (y % 240) / 8;
            const int tile = nametables[static_cast<size_t>(nametable * 1024 + row * 32 + column)];
            PutGrey(image, static_cast<size_t>(y * 512 + x),
                GREYS[static_cast<size_t>(TileValue(chr, page, tile, x % 8, y % 8))]);
        }
    }
    return image;
}

// One pixel per cell of the four nametables, 64 x 60 RGBA, in the grey of the cell's palette.
inline std::vector<uint8_t> AttributeOverlay(std::span<const uint8_t> nametables)
{
    std::vector<uint8_t> image(64 * 60 * 4);
    for (int row = 0; row < 60; ++row) {
        for (int column = 0; column < 64; ++column) {
            const int nametable = (row / 30) * 2 + column / 32;
            const int palette
                = CellPalette(nametables.subspan(static_cast<size_t>(nametable * 1024), 1024), column % 32, row % 30);
            PutGrey(image, static_cast<size_t>(row * 64 + column), GREYS[static_cast<size_t>(palette)]);
        }
    }
    return image;
}

}  // namespace reference
