// The test tree's NES screen render, which the OAM view's read-backs are held against, checked on
// pictures worked out by hand: the eight-a-line limit, the lower index first, the background
// priority bit (a lower-index sprite behind an opaque background hides a front sprite under it, as
// on the NES), the flips of both sizes, 8x16 pages and the screen's edges.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "emulator/ScreenReference.h"
#include "oam/kernels/OamFixtures.h"

namespace {

// CHR page 0: tile 1 all value 1, 2 all value 3, 3 one pixel of value 1 at its top-left, 4 and 5
// an 8x16 pair of values 1 over 2. Page 1 holds only a pair 4 and 5 of values 2 over 3.
std::vector<uint8_t> HandChr()
{
    std::vector<uint8_t> chr(8192);
    for (int row = 0; row < 8; ++row) {
        chr[16 + row] = 0xFF;
        chr[32 + row] = chr[40 + row] = 0xFF;
        chr[64 + row] = 0xFF;
        chr[88 + row] = 0xFF;
        chr[4096 + 72 + row] = 0xFF;
        chr[4096 + 80 + row] = chr[4096 + 88 + row] = 0xFF;
    }
    chr[48] = 0x80;
    return chr;
}

// Every entry its own colour: entry e shows colour 32 + e.
std::array<uint8_t, 32> HandPalette()
{
    std::array<uint8_t, 32> palette{};
    for (size_t entry = 0; entry < palette.size(); ++entry)
        palette[entry] = static_cast<uint8_t>(32 + entry);
    return palette;
}

constexpr int BACKDROP = 32;
constexpr int SolidBackground() { return 32 + 3; }  // tile 2 in sub-palette 0
constexpr int SpriteColour(int subpalette, int value) { return 32 + 16 + 4 * subpalette + value; }

struct Probe {
    int x, y, colour;
};
struct Case {
    std::string name;
    int ctrl;
    std::vector<std::array<int, 5>> sprites;  // entry, Y, X, tile, attributes
    std::vector<Probe> probes;
};

TEST(NesScreenReference, HandPicturesOfLimitOrderPriorityFlipsAndEdges)
{
    constexpr int BEHIND = 0x20, MIRROR = 0x40, FLIP = 0x80, TALL = 0x20;
    const Case cases[] = {
        {"nine on a line: the ninth shows only on the lines where it is one of the first eight", 0,
            {{0, 10, 0, 1, 0}, {1, 10, 16, 1, 0}, {2, 10, 32, 1, 0}, {3, 10, 48, 1, 0}, {4, 10, 64, 1, 0},
                {5, 10, 80, 1, 0}, {6, 10, 96, 1, 0}, {7, 14, 112, 1, 0}, {8, 10, 128, 1, 1}},
            {{128, 11, SpriteColour(1, 1)}, {128, 14, SpriteColour(1, 1)}, {112, 15, SpriteColour(0, 1)},
                {128, 15, BACKDROP}, {128, 18, BACKDROP}}},
        {"the lower index is drawn over the higher", 0, {{0, 20, 20, 1, 2}, {1, 20, 20, 2, 1}, {2, 20, 24, 2, 3}},
            {{20, 21, SpriteColour(2, 1)}, {27, 21, SpriteColour(2, 1)}, {28, 21, SpriteColour(3, 3)}}},
        {"behind the background: hidden where it is opaque, and a lower index behind it hides a front sprite", 0,
            {{0, 3, 4, 2, BEHIND | 1}, {1, 31, 0, 2, BEHIND}, {2, 31, 4, 2, 1}},
            {{4, 4, SolidBackground()}, {7, 7, SolidBackground()}, {8, 4, SpriteColour(1, 3)},
                {4, 8, SpriteColour(1, 3)}, {11, 11, SpriteColour(1, 3)}, {3, 32, SolidBackground()},
                {4, 32, SolidBackground()}, {8, 32, SpriteColour(1, 3)}, {11, 39, SpriteColour(1, 3)},
                {4, 40, BACKDROP}}},
        {"mirrored and flipped 8x8 tiles", 0,
            {{0, 50, 0, 3, 0}, {1, 50, 16, 3, MIRROR}, {2, 50, 32, 3, FLIP}, {3, 50, 48, 3, MIRROR | FLIP}},
            {{0, 51, SpriteColour(0, 1)}, {23, 51, SpriteColour(0, 1)}, {16, 51, BACKDROP},
                {32, 58, SpriteColour(0, 1)}, {32, 51, BACKDROP}, {55, 58, SpriteColour(0, 1)}}},
        {"8x16: the tile's low bit picks the page, the pair is the even tile over the odd, a flip turns both", TALL,
            {{0, 60, 0, 5, 0}, {1, 60, 16, 4, FLIP}, {2, 60, 32, 2, 0}},
            {{0, 61, SpriteColour(0, 2)}, {0, 76, SpriteColour(0, 3)}, {16, 61, SpriteColour(0, 2)},
                {16, 76, SpriteColour(0, 1)}, {32, 61, SpriteColour(0, 3)}, {32, 69, SpriteColour(0, 1)},
                {33, 69, BACKDROP}, {32, 70, BACKDROP}}},
        {"Y 239 and below shows nothing, X 252 shows four columns", 0,
            {{0, 239, 40, 1, 0}, {1, 255, 60, 1, 0}, {2, 100, 252, 1, 0}},
            {{40, 239, BACKDROP}, {60, 0, BACKDROP}, {252, 101, SpriteColour(0, 1)}, {255, 108, SpriteColour(0, 1)},
                {251, 101, BACKDROP}}},
        {"an 8x16 sprite at Y 232 shows its top tile down to the last line", TALL, {{0, 232, 40, 4, 0}},
            {{40, 233, SpriteColour(0, 1)}, {40, 239, SpriteColour(0, 1)}}},
    };
    const std::vector<uint8_t> chr = HandChr();
    const std::array<uint8_t, 32> palette = HandPalette();
    std::vector<uint8_t> nametables(2048);
    nametables[0] = 2;  // the top-left cell opaque; the rest tile 0, transparent
    nametables[4 * 32] = 2;
    nametables[4 * 32 + 1] = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qor::oam::test::Table oam;
        for (const auto& [entry, y, x, tile, attributes] : c.sprites)
            oam.Put(entry, y, x, tile, attributes);
        const std::vector<int> screen
            = emulator::ScreenIndices({c.ctrl, 0x1E, 0, 0, palette, nametables, chr, oam.Span()});
        for (const Probe& p : c.probes)
            EXPECT_EQ(screen[static_cast<size_t>(p.y * 256 + p.x)], p.colour) << "at (" << p.x << ", " << p.y << ")";
    }
}

}  // namespace
