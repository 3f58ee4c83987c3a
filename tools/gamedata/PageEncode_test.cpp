// Page encodings: the "fioq" stream picks the shortest operation for each pixel as the runtime's
// decoder reads it, "2zoq" packs that same page, and "RAW " and PNG pages carry their sizes.

#include "PageEncode.h"

#include <bzlib.h>
#include <gtest/gtest.h>

#include <array>

namespace gamedata {
namespace {

using Bytes = std::vector<uint8_t>;

// Flattens the listed pixels into red, green, blue, alpha bytes, so two pixels give eight bytes.
Bytes Pixels(std::initializer_list<std::array<uint8_t, 4>> list)
{
    Bytes pixels;
    for (const std::array<uint8_t, 4>& pixel : list)
        pixels.insert(pixels.end(), pixel.begin(), pixel.end());
    return pixels;
}

// The stream after the 12-byte header.
Bytes Stream(const Bytes& pixels, int width, int height)
{
    // Width and height must lie in 1..65535, because the slices below need a page of at least 12
    // bytes.
    const Bytes page = EncodePage(pixels.data(), width, height, PageFormat::Fioq);
    // The sides are stored low byte first: a width of 8264 (0x2048) gives 0x48, 0x20.
    EXPECT_EQ(Bytes(page.begin(), page.begin() + 12),
        (Bytes{'f', 'i', 'o', 'q', uint8_t(width), uint8_t(width >> 8), uint8_t(height), uint8_t(height >> 8), 0, 0, 0,
            0}));
    return Bytes(page.begin() + 12, page.end());
}

TEST(PageEncode, EachPixelTakesTheShortestOperation)
{
    // Differences wrap modulo 256 and are stored as two's complement. From red 0, 254 is -2, the
    // bits 10, so the small step is 10 10 00 00 = 0xA0. In the medium step 10, 5, -3 become 0xC0 +
    // 10, then 0x5 and 0xD. Alpha 255 to 250 is -5, the five bits 11011 = 0x1B.
    const struct {
        const char* what;
        Bytes pixels;
        // Header excluded. Red 16 is one past the largest difference, 15, hence the literal 0xF8,
        // 0x10; its table index is (16 ^ 255) & 63 = 0x2F, the byte that recalls it later.
        Bytes stream;
    } cases[] = {
        {"the starting pixel repeated", Pixels({{0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}}),
            {0x43}},
        {"a literal red, then the cleared table's first entry", Pixels({{16, 0, 0, 255}, {0, 0, 0, 0}}),
            {0xF8, 0x10, 0x00}},
        {"a small step", Pixels({{254, 0, 0, 255}}), {0xA0}},
        {"a medium step", Pixels({{10, 5, 253, 255}}), {0xCA, 0x5D}},
        {"an alpha step", Pixels({{0, 0, 0, 250}}), {0xE0, 0x00, 0x1B}},
        {"a pixel seen before", Pixels({{16, 0, 0, 255}, {200, 0, 0, 255}, {16, 0, 0, 255}}),
            {0xF8, 0x10, 0xF8, 0xC8, 0x2F}},
        {"every channel", Pixels({{100, 50, 25, 0}}), {0xFF, 100, 50, 25, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Stream(c.pixels, int(c.pixels.size() / 4), 1), c.stream) << c.what;
}

TEST(PageEncode, LongRunsAreSplitAtTheLongestRun)
{
    const Bytes black = Pixels({{0, 0, 0, 255}});
    Bytes pixels;
    for (int i = 0; i < 8224 + 40; ++i)
        pixels.insert(pixels.end(), black.begin(), black.end());
    // The long form holds 13 bits plus 33: 0x1FFF + 33 = 8224, and the remaining 40 pixels are 33
    // + 7, hence 0x60, 0x07.
    EXPECT_EQ(Stream(pixels, 8224 + 40, 1), (Bytes{0x7F, 0xFF, 0x60, 0x07}));
}

TEST(PageEncode, PackedPagesHoldTheWholePlainPage)
{
    const Bytes pixels = Pixels({{1, 2, 3, 4}, {5, 6, 7, 8}, {1, 2, 3, 4}, {9, 9, 9, 9}});
    const Bytes plain = EncodePage(pixels.data(), 2, 2, PageFormat::Fioq);
    const Bytes packed = EncodePage(pixels.data(), 2, 2, PageFormat::PackedFioq);
    ASSERT_GT(packed.size(), 12u);
    EXPECT_EQ(Bytes(packed.begin(), packed.begin() + 8), (Bytes{'2', 'z', 'o', 'q', 2, 0, 2, 0}));
    EXPECT_EQ(packed[8] | packed[9] << 8 | packed[10] << 16 | packed[11] << 24, int(plain.size()));
    Bytes unpacked(plain.size());
    // In: the room in the buffer; out: the bytes unpacked. A page larger than the plain one would
    // make bzip2 return an error instead of BZ_OK.
    unsigned int length = unsigned(unpacked.size());
    ASSERT_EQ(
        BZ2_bzBuffToBuffDecompress(reinterpret_cast<char*>(unpacked.data()), &length,
            reinterpret_cast<char*>(const_cast<uint8_t*>(packed.data() + 12)), unsigned(packed.size() - 12), 0, 0),
        BZ_OK);
    EXPECT_EQ(unpacked, plain);
}

TEST(PageEncode, RawAndPngPagesAndBadSizes)
{
    const Bytes pixels = Pixels({{1, 2, 3, 4}, {5, 6, 7, 8}});
    const Bytes raw = EncodePage(pixels.data(), 1, 2, PageFormat::Raw);
    EXPECT_EQ(raw, (Bytes{'R', 'A', 'W', ' ', 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
    const Bytes png = EncodePage(pixels.data(), 1, 2, PageFormat::Png);
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(Bytes(png.begin(), png.begin() + 4), (Bytes{0x89, 'P', 'N', 'G'}));
    // Eight signature bytes, the chunk length and "IHDR" come first, so width starts at byte 16,
    // high byte first.
    EXPECT_EQ(Bytes(png.begin() + 16, png.begin() + 24), (Bytes{0, 0, 0, 1, 0, 0, 0, 2})) << "the header's sizes";
    EXPECT_TRUE(EncodePage(pixels.data(), 0, 2, PageFormat::Fioq).empty());
    // The limit holds for raw pages too, although their header has 32-bit sides.
    EXPECT_TRUE(EncodePage(pixels.data(), 70000, 1, PageFormat::Raw).empty());
    EXPECT_EQ(PageFormatNamed("2zoq"), PageFormat::PackedFioq);
    // Names are matched by case, and the page's magic is not its name.
    EXPECT_EQ(PageFormatNamed("RAW"), std::nullopt);
}

}  // namespace
}  // namespace gamedata
