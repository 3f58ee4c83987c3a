#pragma once
// The CPU reference's pictures of CHR pages and sprites, on its tile rule (reference::TileValue): a
// page's pixel values in 8x8 order and in the 8x16 sprite arrangement, a tile or an 8x16 pair with
// an OAM entry's flip bits, and a page's grey working image.

#include <cstdint>
#include <span>
#include <vector>

#include "nametable/NesReference_test.h"

namespace reference {

// Values 0-3, row by row.
struct Values {
    int width = 0;
    int height = 0;
    std::vector<int> pixels;
    int At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// Pixel (x, y) of tile `tile` of one 4096-byte page.
inline int TilePixel(std::span<const uint8_t> page, int tile, int x, int y) { return TileValue(page, 0, tile, x, y); }

// The page as the PPU's pattern table: 16 tiles a row.
inline Values Page(std::span<const uint8_t> page)
{
    Values values{128, 128, std::vector<int>(128 * 128)};
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            values.pixels[static_cast<size_t>(y * 128 + x)] = TilePixel(page, (y / 8) * 16 + x / 8, x % 8, y % 8);
    return values;
}

// The page's 8x16 sprites side by side, 16 a row: sprite s is tiles 2s (top) and 2s + 1 (bottom).
inline Values PageOfPairs(std::span<const uint8_t> page)
{
    Values values{128, 128, std::vector<int>(128 * 128)};
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const int sprite = (y / 16) * 16 + x / 8;
            const int tile = 2 * sprite + (y % 16) / 8;
            values.pixels[static_cast<size_t>(y * 128 + x)] = TilePixel(page, tile, x % 8, y % 8);
        }
    }
    return values;
}

// An OAM sprite's picture: an 8x8 tile, or the 8x16 pair of `tile` (even top, odd bottom), with bit 6
// of the attributes mirroring it left-right and bit 7 turning the whole sprite upside down.
inline Values Sprite(std::span<const uint8_t> page, int tile, int attributes, bool tall)
{
    const int height = tall ? 16 : 8;
    Values values{8, height, std::vector<int>(static_cast<size_t>(8 * height))};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < 8; ++x) {
            const int sx = (attributes & 0x40) != 0 ? 7 - x : x;
            const int sy = (attributes & 0x80) != 0 ? height - 1 - y : y;
            const int source = tall ? (tile & ~1) + sy / 8 : tile;
            values.pixels[static_cast<size_t>(y * 8 + x)] = TilePixel(page, source, sx, sy % 8);
        }
    }
    return values;
}

// The values in the editor's grey levels, opaque: red, green, blue, alpha a pixel.
inline std::vector<uint8_t> Greys(const Values& values)
{
    std::vector<uint8_t> image(values.pixels.size() * 4);
    for (size_t pixel = 0; pixel < values.pixels.size(); ++pixel)
        PutGrey(image, pixel, GREYS[static_cast<size_t>(values.pixels[pixel])]);
    return image;
}

}  // namespace reference
