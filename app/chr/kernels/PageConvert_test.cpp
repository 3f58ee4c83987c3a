// CHR pages between bit planes and working copy: hand-built tiles at the page's corners, a decoder
// written pixel by pixel from the tile layout, and the red bytes off the grey levels.

#include "chr/kernels/PageConvert.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using namespace qor::chr;
using Bytes = std::vector<uint8_t>;

constexpr int PAGE_BYTES = 4096;
// The sizes are written as plain numbers, so the tests do not take over a mistake in the header's
// constants.
constexpr int IMAGE_BYTES = 128 * 128 * 4;
// Grey levels as the editor sets them: value v is the grey colours[v].
constexpr std::array<int, 4> GREYS{0x000000, 0x323232, 0x646464, 0xB4B4B4};

// The value of page pixel (x, y), read the long way: its tile, then its row's two plane bytes.
int ReferenceValue(const Bytes& planes, int x, int y)
{
    // Pixel (9, 10) lies in tile 1 * 16 + 1 = 17, on the tile's row 2, and is bit 6 of the two
    // plane bytes.
    const int tile = (y / 8) * 16 + x / 8;
    const int bit = 7 - x % 8;
    // The shift binds tighter than the mask, so this is (byte >> bit) & 1; the high plane follows
    // 8 bytes after the low one.
    const int low = planes[tile * 16 + y % 8] >> bit & 1;
    const int high = planes[tile * 16 + 8 + y % 8] >> bit & 1;
    return low | high << 1;
}

Bytes RandomPage(unsigned seed)
{
    // A fixed seed gives the same page on each run, so a failing pixel can be found again.
    std::mt19937 random(seed);
    Bytes planes(PAGE_BYTES);
    for (uint8_t& byte : planes)
        byte = static_cast<uint8_t>(random());
    return planes;
}

int RedAt(const Bytes& image, int x, int y) { return image[(y * 128 + x) * 4]; }

TEST(DecodePage, HandBuiltTilesAtThePageCorners)
{
    // The four tiles are the page's corners. In tile 255 pixel 7 is set in both planes and gives
    // 3, while pixel 6 is set only in the high plane and gives 2.
    const struct {
        int tile;
        uint8_t plane0, plane1;  // of the tile's row 3
        int values[8];           // its pixels, left to right
    } cases[] = {
        {0, 0x80, 0x80, {3, 0, 0, 0, 0, 0, 0, 0}},
        {15, 0xFF, 0x00, {1, 1, 1, 1, 1, 1, 1, 1}},
        {240, 0x00, 0xFF, {2, 2, 2, 2, 2, 2, 2, 2}},
        {255, 0x01, 0x03, {0, 0, 0, 0, 0, 0, 2, 3}},
    };
    Bytes planes(PAGE_BYTES, 0);
    for (const auto& c : cases) {
        planes[c.tile * 16 + 3] = c.plane0;
        planes[c.tile * 16 + 8 + 3] = c.plane1;
    }
    // 0xEE is none of the four grey levels, so a pixel the decoder skipped would show up in the
    // checks below.
    Bytes image(IMAGE_BYTES, 0xEE);
    DecodePage(planes, GREYS, image);
    const int levels[] = {0, 50, 100, 180};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tile);
        const int left = c.tile % 16 * 8;
        const int top = c.tile / 16 * 8;
        for (int pixel = 0; pixel < 8; ++pixel) {
            EXPECT_EQ(RedAt(image, left + pixel, top + 3), levels[c.values[pixel]]) << pixel;
            // The row above holds zero planes, so a decoder that is off by one line fails here.
            EXPECT_EQ(RedAt(image, left + pixel, top + 2), 0) << pixel;
        }
    }
}

TEST(DecodePage, ColoursGoToTheirChannelsAndEveryPixelIsOpaque)
{
    Bytes planes(PAGE_BYTES, 0);
    // Tile 16 opens the second tile row, so its row 0 is page row 8. Byte 8 of the tile belongs to
    // the high plane, and 0x40 is the second pixel from the left.
    planes[16 * 16 + 8] = 0x40;  // tile 16, row 0, pixel 1: value 2
    Bytes image(IMAGE_BYTES, 0xEE);
    DecodePage(planes, {0x000000, 0, 0x123456, 0}, image);
    const int at = (8 * 128 + 1) * 4;
    // Red comes from the lowest byte of the colour, so 0x123456 is stored as 56, 34, 12 and then
    // the opaque alpha.
    EXPECT_EQ(Bytes(image.begin() + at, image.begin() + at + 4), Bytes({0x56, 0x34, 0x12, 0xFF}));
    for (int pixel = 0; pixel < 128 * 128; ++pixel)
        ASSERT_EQ(image[pixel * 4 + 3], 0xFF) << pixel;
}

TEST(DecodePage, EveryPixelMatchesTheReferenceAndEncodingGivesThePlanesBack)
{
    const Bytes planes = RandomPage(7);
    Bytes image(IMAGE_BYTES);
    DecodePage(planes, GREYS, image);
    const int levels[] = {0, 50, 100, 180};
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            ASSERT_EQ(RedAt(image, x, y), levels[ReferenceValue(planes, x, y)]) << x << "," << y;
    Bytes back(PAGE_BYTES, 0);
    // The round trip works because each grey level written by the decoder maps back to its own
    // value.
    EncodePage(image, back);
    EXPECT_EQ(back, planes);
}

TEST(EncodePage, OnlyTheRedBytesCount)
{
    Bytes image(IMAGE_BYTES, 0);
    // Green, blue and alpha carry grey levels that would read as 3, 1 and 2, so an encoder reading
    // the wrong channel gives set bits everywhere.
    for (int pixel = 0; pixel < 128 * 128; ++pixel) {
        image[pixel * 4 + 1] = 180;
        image[pixel * 4 + 2] = 50;
        image[pixel * 4 + 3] = 100;
    }
    image[(127 * 128 + 127) * 4] = 100;  // the last pixel of tile 255: value 2
    // The encoder must also write the zero bytes: whatever it left alone would stay 0xEE.
    Bytes planes(PAGE_BYTES, 0xEE);
    EncodePage(image, planes);
    Bytes expected(PAGE_BYTES, 0);
    // The last pixel is bit 0 of row 7, and value 2 sets only the high plane, 8 bytes after the
    // low one.
    expected[255 * 16 + 8 + 7] = 0x01;
    EXPECT_EQ(planes, expected);
}

TEST(ValueOfRed, GreyLevelsAndOtherBytes)
{
    // The grey levels need their own cases, as the two lowest bits of 50, 100 and 180 are 2, 0 and
    // 0. Other bytes use those bits: 37 gives 1 and 51 gives 3.
    const struct {
        uint8_t red;
        int value;
    } cases[] = {{0, 0}, {50, 1}, {100, 2}, {180, 3}, {37, 1}, {51, 3}, {4, 0}, {255, 3}, {181, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(ValueOfRed(c.red), c.value) << int(c.red);
}

TEST(PageConversions, ShortSpansAreLeftAlone)
{
    const Bytes planes = RandomPage(3);
    // One byte too few is enough to refuse the page, and the fill must survive whole: no part of
    // the page is converted.
    Bytes shortImage(IMAGE_BYTES - 1, 0xEE);
    DecodePage(planes, GREYS, shortImage);
    EXPECT_EQ(shortImage, Bytes(IMAGE_BYTES - 1, 0xEE));
    Bytes image(IMAGE_BYTES, 0xEE);
    DecodePage(Bytes(PAGE_BYTES - 1, 0xFF), GREYS, image);
    EXPECT_EQ(image, Bytes(IMAGE_BYTES, 0xEE));

    Bytes shortPlanes(PAGE_BYTES - 1, 0xEE);
    // Red 180 throughout would turn each plane byte into 0xFF, so any write would be seen.
    EncodePage(Bytes(IMAGE_BYTES, 180), shortPlanes);
    EXPECT_EQ(shortPlanes, Bytes(PAGE_BYTES - 1, 0xEE));
    Bytes kept = planes;
    EncodePage(Bytes(IMAGE_BYTES - 1, 180), kept);
    EXPECT_EQ(kept, planes);
}

}  // namespace
