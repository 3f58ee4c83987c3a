#pragma once
// The CPU reference's pictures in colour and of the sprite images, from the NES rules alone:
// palette-swap colouring (value v of sub-palette p shows colour 4 p + v of the colour table), the
// picker (sprite i in cell (i mod 8, i div 8), coloured by its sprite sub-palette, value 0
// transparent) and the screen layers (a sprite with Y byte Y covers lines Y + 1 to Y + height, at
// most `limit` sprites a line counted over both layers in OAM order, the lower index on top).

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "harness/ReferencePicture_test.h"

namespace reference {

struct Rgb {
    uint8_t red, green, blue;
};
// The displayed colours of the 32 palette entries.
using ColourTable = std::array<Rgb, 32>;

inline void Put(std::vector<uint8_t>& image, size_t pixel, Rgb colour, uint8_t alpha)
{
    image[pixel * 4] = colour.red;
    image[pixel * 4 + 1] = colour.green;
    image[pixel * 4 + 2] = colour.blue;
    image[pixel * 4 + 3] = alpha;
}

// Every pixel in sub-palette `subpalette`, opaque as the grey picture is.
inline std::vector<uint8_t> Coloured(const Values& values, const ColourTable& colours, int subpalette)
{
    std::vector<uint8_t> image(values.pixels.size() * 4);
    for (size_t pixel = 0; pixel < values.pixels.size(); ++pixel)
        Put(image, pixel, colours[static_cast<size_t>(4 * subpalette + values.pixels[pixel])], 255);
    return image;
}

// The four nametables in colour, each tile in its attribute's sub-palette, value 0 transparent
// (all four bytes 0).
inline std::vector<uint8_t> ColouredNametables(
    std::span<const uint8_t> chr, int page, std::span<const uint8_t> nametables, const ColourTable& colours)
{
    std::vector<uint8_t> image(512 * 480 * 4);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 512; ++x) {
            const int nametable = (y / 240) * 2 + x / 256;
            const std::span<const uint8_t> bytes = nametables.subspan(static_cast<size_t>(nametable * 1024), 1024);
            const int column = (x % 256) / 8;
            const int row = (y % 240) / 8;
            const int value = TileValue(chr, page, bytes[static_cast<size_t>(row * 32 + column)], x % 8, y % 8);
            if (value != 0)
                Put(image, static_cast<size_t>(y * 512 + x),
                    colours[static_cast<size_t>(4 * CellPalette(bytes, column, row) + value)], 255);
        }
    }
    return image;
}

struct SpriteEntry {
    int y, tile, attributes, x;
};
inline SpriteEntry EntryOf(std::span<const uint8_t> oam, int sprite)
{
    const auto at = static_cast<size_t>(sprite * 4);
    return {oam[at], oam[at + 1], oam[at + 2], oam[at + 3]};
}

// The share of its colour and of full alpha that a faded pixel keeps.
struct Fade {
    double colour;
    double alpha;
};

// The picker, 64 x 128: sprite i's picture in its cell in its sprite sub-palette; a sprite parked
// at Y 240 or below shows faded by `parked`.
inline std::vector<uint8_t> Picker(std::span<const uint8_t> oam, std::span<const uint8_t> chr, int spriteBank,
    bool tall, const ColourTable& colours, Fade parked)
{
    const int height = tall ? 16 : 8;
    std::vector<uint8_t> image(64 * 128 * 4);
    for (int sprite = 0; sprite < 64; ++sprite) {
        const SpriteEntry entry = EntryOf(oam, sprite);
        const int page = tall ? entry.tile & 1 : spriteBank;
        const Values values
            = Sprite(chr.subspan(static_cast<size_t>(page * 4096), 4096), entry.tile, entry.attributes, tall);
        const Fade fade = entry.y >= 240 ? parked : Fade{1, 1};
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < 8; ++x) {
                const int value = values.At(x, y);
                if (value == 0)
                    continue;
                const Rgb colour = colours[static_cast<size_t>(4 * (4 + (entry.attributes & 3)) + value)];
                const auto scaled
                    = [](int channel, double share) { return static_cast<uint8_t>(channel * share + 0.5); };
                Put(image, static_cast<size_t>(((sprite / 8) * height + y) * 64 + (sprite % 8) * 8 + x),
                    {scaled(colour.red, fade.colour), scaled(colour.green, fade.colour),
                        scaled(colour.blue, fade.colour)},
                    scaled(255, fade.alpha));
            }
        }
    }
    return image;
}

// One screen layer, 256 x 240 (layer 0 the sprites behind the background, 1 those in front), copied
// from the picker row by row, line by line; `limit` 0 for none. Flicker turns the order in which the
// sprites take part: drawn place d holds entry (d - turn) mod 64.
inline std::vector<uint8_t> SpriteLayer(
    std::span<const uint8_t> oam, const std::vector<uint8_t>& picker, bool tall, int limit, int layer, int turn = 0)
{
    const int height = tall ? 16 : 8;
    std::vector<uint8_t> image(256 * 240 * 4);
    for (int line = 0; line < 240; ++line) {
        std::vector<int> kept;
        for (int place = 0; place < 64 && (limit == 0 || static_cast<int>(kept.size()) < limit); ++place) {
            const int sprite = ((place - turn) % 64 + 64) % 64;
            const int y = EntryOf(oam, sprite).y;
            if (y <= line && line < y + height)
                kept.push_back(sprite);
        }
        const int screenLine = line + 1;
        if (screenLine >= 240)
            continue;
        for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
            const SpriteEntry entry = EntryOf(oam, *it);
            if (((entry.attributes & 0x20) != 0) != (layer == 0))
                continue;
            const int row = line - entry.y;
            for (int x = 0; x < 8 && entry.x + x < 256; ++x) {
                const auto from = static_cast<size_t>((((*it) / 8) * height + row) * 64 + ((*it) % 8) * 8 + x) * 4;
                if (picker[from + 3] == 0)
                    continue;
                std::copy_n(&picker[from], 4, &image[static_cast<size_t>(screenLine * 256 + entry.x + x) * 4]);
            }
        }
    }
    return image;
}

}  // namespace reference
