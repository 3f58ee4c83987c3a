/*
 * Checks the alpha rule and the PNG encoder and decoder on pictures built in memory. Encoded bytes
 * are read back by DecodePng or by libpng's own reader, and DecodePng is also fed files from
 * libpng's writer, so a mistake shared by encoder and decoder cannot cancel itself out. The
 * refusal tests cover damaged bytes, sides over kMaxSide and a pixel buffer too short for its
 * sides.
 */
#include "Pixels.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "TestImages.h"

namespace sorvex {
namespace {

using test::Decoded;
using test::EncodeAs;
using test::Filled;
using test::Noise;
using test::Png;
using test::ReadByLibpng;

TEST(AlphaRule, AllTransparentBecomesOpaqueColoursKept)
{
    std::vector<uint8_t> rgba = {10, 20, 30, 0, 40, 50, 60, 0};
    ApplyAlphaRule(rgba);
    EXPECT_EQ(rgba, (std::vector<uint8_t>{10, 20, 30, 255, 40, 50, 60, 255}));
}

TEST(AlphaRule, OneNonZeroAlphaKeepsEveryAlpha)
{
    // The alphas are 0, 1 and 0: a single alpha of 1 is enough for the two transparent pixels to
    // stay transparent.
    std::vector<uint8_t> rgba = {10, 20, 30, 0, 40, 50, 60, 1, 1, 2, 3, 0};
    const auto before = rgba;
    ApplyAlphaRule(rgba);
    EXPECT_EQ(rgba, before);
}

TEST(Png, RoundTripKeepsEveryByteAndTheRowOrder)
{
    // Unequal, odd sides make swapped sides or a wrong row length show up in the comparison.
    const Image image = Noise(37, 11, 5);
    const Image back = Decoded(Png(image));
    EXPECT_EQ(back.width, 37u);
    EXPECT_EQ(back.height, 11u);
    EXPECT_EQ(back.rgba, image.rgba);
}

TEST(Png, TheEncoderKeepsEveryPixelWhateverItsLayout)
{
    // Opaque pictures travel without their alpha bytes; flat runs, noise and single pixels and rows
    // all go through the row filter and the deflate pass. libpng's own reader is the referee.
    Image opaqueNoise = Noise(1024, 1024, 7);
    for (size_t i = 3; i < opaqueNoise.rgba.size(); i += 4)
        opaqueNoise.rgba[i] = 255;
    Image flatThenNoise = Noise(300, 40, 9);
    // The first 20 of the 40 rows, 300 * 20 * 4 = 24000 bytes, become 200 in every channel, alpha
    // included; the noise below keeps its mixed alphas.
    std::fill(flatThenNoise.rgba.begin(), flatThenNoise.rgba.begin() + 300 * 20 * 4, uint8_t{200});
    // The pixel with alpha 0 must come back with alpha 0: ReadByLibpng applies no alpha rule, so
    // the encoder's output is seen as written.
    const Image cases[] = {
        Noise(1, 1, 3),
        Filled(1, 1, 255, 0, 0, 255),
        Filled(1, 1, 0, 0, 255, 0),
        Filled(513, 1, 9, 8, 7, 255),
        Filled(1, 513, 9, 8, 7, 128),
        flatThenNoise,
        opaqueNoise,
    };
    for (const Image& image : cases) {
        std::vector<uint8_t> png;
        ASSERT_TRUE(EncodePng(image, png)) << image.width << "x" << image.height;
        const Image back = ReadByLibpng(png);
        EXPECT_EQ(back.width, image.width);
        EXPECT_EQ(back.height, image.height);
        EXPECT_EQ(back.rgba, image.rgba) << image.width << "x" << image.height;
    }
}

TEST(Png, EveryColourTypeDecodesToRgba)
{
    // Red in the top-left corner, blue below it: the channel order and the row order both show.
    Image image = Filled(2, 2, 0, 255, 0, 255);
    image.rgba[0] = 255, image.rgba[1] = 0;
    // A row is 2 * 4 = 8 bytes, so byte 8 starts the bottom-left pixel; its green has to be
    // cleared as well.
    image.rgba[8] = 0, image.rgba[9] = 0, image.rgba[10] = 255;
    struct Case {
        png_uint_32 format;
        std::vector<uint8_t> topLeft, bottomLeft;
    };
    // Only 0 and 255 are used because they mean the same in linear and sRGB values, so the 16-bit
    // linear case can expect exact bytes.
    const Case cases[] = {
        {PNG_FORMAT_RGBA, {255, 0, 0, 255}, {0, 0, 255, 255}},
        {PNG_FORMAT_RGB, {255, 0, 0, 255}, {0, 0, 255, 255}},
        {PNG_FORMAT_LINEAR_RGB_ALPHA, {255, 0, 0, 255}, {0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        const Image back = Decoded(EncodeAs(image, c.format));
        // Stops here on a failed decode, since the iterators below reach byte 12 of the 16.
        ASSERT_EQ(back.rgba.size(), 16u) << c.format;
        EXPECT_EQ(std::vector<uint8_t>(back.rgba.begin(), back.rgba.begin() + 4), c.topLeft) << c.format;
        EXPECT_EQ(std::vector<uint8_t>(back.rgba.begin() + 8, back.rgba.begin() + 12), c.bottomLeft) << c.format;
    }
    const Image grey = Decoded(EncodeAs(Filled(1, 1, 77, 77, 77, 255), PNG_FORMAT_GRAY));
    EXPECT_EQ(grey.rgba, (std::vector<uint8_t>{77, 77, 77, 255}));
}

TEST(Png, BrokenBytesAreNoImage)
{
    const std::vector<uint8_t> good = Png(Noise(8, 8, 1));
    const std::vector<std::vector<uint8_t>> cases = {
        {},
        {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'},
        std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),
        std::vector<uint8_t>(good.begin(), good.begin() + 20),
    };
    for (const auto& bytes : cases) {
        // Starts as a real picture, so the checks below prove that a refused decode empties it.
        Image out = Noise(1, 1, 2);
        EXPECT_FALSE(DecodePng(bytes.data(), bytes.size(), out)) << bytes.size();
        EXPECT_TRUE(out.rgba.empty());
        EXPECT_EQ(out.width, 0u);
    }
}

TEST(Png, SidesOverTheCapAreNoImage)
{
    // EncodeAs makes this file because EncodePng refuses such a side. The other side is 1, so it
    // is the length of a side that is refused and not the pixel count.
    const std::vector<uint8_t> wide = EncodeAs(Filled(kMaxSide + 1, 1, 1, 2, 3, 255), PNG_FORMAT_GRAY);
    Image out;
    EXPECT_FALSE(DecodePng(wide.data(), wide.size(), out));
    const std::vector<uint8_t> tall = EncodeAs(Filled(1, kMaxSide + 1, 1, 2, 3, 255), PNG_FORMAT_GRAY);
    EXPECT_FALSE(DecodePng(tall.data(), tall.size(), out));
    // Exactly kMaxSide is still accepted: the cap is inclusive.
    const std::vector<uint8_t> edge = EncodeAs(Filled(kMaxSide, 1, 1, 2, 3, 255), PNG_FORMAT_GRAY);
    EXPECT_TRUE(DecodePng(edge.data(), edge.size(), out));

    std::vector<uint8_t> encoded;
    EXPECT_FALSE(EncodePng(Filled(kMaxSide + 1, 1, 0, 0, 0, 255), encoded));
    EXPECT_FALSE(EncodePng(Image{}, encoded));
    // Sides of 2 by 2 need 16 bytes and only 3 are there; encoding by the sides alone would read
    // past the buffer.
    EXPECT_FALSE(EncodePng(Image{2, 2, std::vector<uint8_t>(3)}, encoded));
}

}  // namespace
}  // namespace sorvex
