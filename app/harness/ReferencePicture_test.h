#pragma once
// The tests' CPU reference of what the editor shows, computed from the document's bytes by the NES
// rules alone, never by the editor's code: the pixel values of a CHR page in 8x8 order and in the
// 8x16 sprite arrangement, a tile or an 8x16 pair with an OAM entry's flip bits, and the grey
// working image of a page.

#include <array>
#include <cstdint>
#include <vector>

namespace qor::reference {

// Values 0-3, row by row.
struct Values {
    int width = 0;
    int height = 0;
    std::vector<int> pixels;
    int At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// Pixel (x, y) of tile `tile` of a 4096-byte page: bit 7 - x of row y of the low plane, and twice
// that bit of the high plane 8 bytes on.
inline int TilePixel(const std::vector<uint8_t>& page, int tile, int x, int y)
{
    const int low = page[static_cast<size_t>(tile * 16 + y)] >> (7 - x) & 1;
    const int high = page[static_cast<size_t>(tile * 16 + 8 + y)] >> (7 - x) & 1;
    return low | high << 1;
}

// The page as the PPU's pattern table: 16 tiles a row.
inline Values Page(const std::vector<uint8_t>& page)
{
    Values values{128, 128, std::vector<int>(128 * 128)};
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            values.pixels[static_cast<size_t>(y * 128 + x)] = TilePixel(page, (y / 8) * 16 + x / 8, x % 8, y % 8);
    return values;
}

// The page's 8x16 sprites side by side, 16 a row: sprite s is tiles 2s (top) and 2s + 1 (bottom).
inline Values PageOfPairs(const std::vector<uint8_t>& page)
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
inline Values Sprite(const std::vector<uint8_t>& page, int tile, int attributes, bool tall)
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

// The editor's grey levels of the values, opaque: red, green, blue, alpha a pixel.
inline std::vector<uint8_t> Greys(const Values& values)
{
    constexpr std::array<uint8_t, 4> LEVELS{0, 50, 100, 180};
    std::vector<uint8_t> image;
    for (const int value : values.pixels) {
        const uint8_t level = LEVELS[static_cast<size_t>(value)];
        image.insert(image.end(), {level, level, level, 255});
    }
    return image;
}

}  // namespace qor::reference
