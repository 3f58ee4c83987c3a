// The reader of common PNGs against libpng's own reader: every file it takes decodes as libpng
// decodes it, whatever filters the writer chose; every other file, broken or not, is left to libpng.

#include "PngCommonDecoder.h"

#include <gtest/gtest.h>
#include <libdeflate.h>

#include <string>

#include "PngFormat.h"
#include "TestImages.h"

namespace sorvex {
namespace {

using test::EncodeAs;
using test::Noise;
using test::ReadByLibpng;
using test::WriteChoices;
using test::WriteWith;

// Flat runs, a gradient and noise, so that libpng's adaptive choice uses every filter.
Image Mixed(uint32_t width, uint32_t height)
{
    Image image = Noise(width, height, width * 31 + height);
    for (size_t i = 0; i < image.rgba.size(); ++i) {
        const size_t pixel = i / 4;
        if (pixel % width < width / 3)
            image.rgba[i] = 90;
        else if (pixel % width < 2 * width / 3)
            image.rgba[i] = static_cast<uint8_t>(pixel % width + pixel / width);
    }
    return image;
}

std::string Describe(const Image& image, const WriteChoices& choices)
{
    return std::to_string(image.width) + "x" + std::to_string(image.height) + " filters " +
        std::to_string(choices.filters) + (choices.rgb ? " rgb" : " rgba") + " chunk " +
        std::to_string(choices.dataChunkBytes);
}

TEST(PngCommonDecoder, TakesRgbAndRgbaWithEveryFilterAndDecodesThemAsLibpng)
{
    const int filters[] = {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG, PNG_FILTER_PAETH,
        PNG_ALL_FILTERS};
    const Image pictures[] = {Mixed(1, 1), Mixed(1, 6), Mixed(2, 3), Mixed(37, 11), Mixed(64, 64)};
    for (const Image& picture : pictures)
        for (const int filter : filters)
            for (const bool rgb : {false, true})
                for (const size_t chunkBytes : {size_t{8192}, size_t{50}}) {
                    const WriteChoices choices{filter, rgb, false, false, false, chunkBytes};
                    const std::vector<uint8_t> png = WriteWith(picture, choices);
                    Image decoded;
                    ASSERT_TRUE(DecodeCommonPng(png.data(), png.size(), decoded)) << Describe(picture, choices);
                    const Image expected = ReadByLibpng(png);
                    EXPECT_EQ(decoded.width, expected.width);
                    EXPECT_EQ(decoded.height, expected.height);
                    EXPECT_EQ(decoded.rgba, expected.rgba) << Describe(picture, choices);
                }
    // libpng's simplified writer adds an sRGB chunk; the library's own encoder writes none.
    const std::vector<uint8_t> fromSimplified = test::Png(Mixed(20, 20));
    std::vector<uint8_t> fromEncoder;
    ASSERT_TRUE(EncodePng(Mixed(20, 20), fromEncoder));
    for (const std::vector<uint8_t>& png : {fromSimplified, fromEncoder}) {
        Image decoded;
        ASSERT_TRUE(DecodeCommonPng(png.data(), png.size(), decoded));
        EXPECT_EQ(decoded.rgba, ReadByLibpng(png).rgba);
    }
}

// The bytes with one byte changed; with its chunk's CRC made right again when `fixCrc`, so the
// change reaches the image data rather than the CRC check.
std::vector<uint8_t> Changed(std::vector<uint8_t> png, size_t at, bool fixCrc)
{
    png[at] ^= 0x5A;
    if (!fixCrc)
        return png;
    size_t chunk = png::kSignature.size();
    for (;;) {
        const size_t length = png::ReadBigEndian(&png[chunk]);
        if (at < chunk + png::kChunkFrame + length) {
            png::PutBigEndian(&png[chunk + 8 + length], libdeflate_crc32(0, &png[chunk + 4], length + 4));
            return png;
        }
        chunk += png::kChunkFrame + length;
    }
}

// The library's answer for bytes its own reader leaves alone is libpng's: the same picture, or none.
void ExpectLeftToLibpng(const std::vector<uint8_t>& png, const std::string& what)
{
    Image common;
    EXPECT_FALSE(DecodeCommonPng(png.data(), png.size(), common)) << what;
    EXPECT_TRUE(common.rgba.empty()) << what;
    Image decoded;
    const bool decodedAtAll = DecodePng(png.data(), png.size(), decoded);
    const Image expected = ReadByLibpng(png);
    EXPECT_EQ(decodedAtAll, !expected.rgba.empty()) << what;
    EXPECT_EQ(decoded.rgba, expected.rgba) << what;
}

TEST(PngCommonDecoder, LeavesEveryOtherFileToLibpng)
{
    const Image picture = Mixed(19, 7);
    WriteChoices interlaced;
    interlaced.interlaced = true;
    WriteChoices gamma;
    gamma.gamma = true;
    WriteChoices text;
    text.text = true;
    ExpectLeftToLibpng(WriteWith(picture, interlaced), "interlaced");
    ExpectLeftToLibpng(WriteWith(picture, gamma), "gAMA");
    ExpectLeftToLibpng(WriteWith(picture, text), "tEXt");
    ExpectLeftToLibpng(EncodeAs(picture, PNG_FORMAT_GRAY), "grey");
    ExpectLeftToLibpng(EncodeAs(picture, PNG_FORMAT_LINEAR_RGB_ALPHA), "16 bits");

    const std::vector<uint8_t> good = WriteWith(picture, WriteChoices{});
    const size_t firstData = png::kSignature.size() + png::kChunkFrame + png::kHeaderBytes + 8;
    ExpectLeftToLibpng(Changed(good, firstData + 2, false), "data CRC wrong");
    ExpectLeftToLibpng(Changed(good, firstData + 2, true), "data changed");
    ExpectLeftToLibpng(Changed(good, good.size() - 20, true), "stream check changed");
    ExpectLeftToLibpng(Changed(good, png::kSignature.size() + 8 + 9, true), "colour type changed");
    for (const size_t cut : {good.size() - 1, good.size() - 12, good.size() / 2, size_t{40}, size_t{8}})
        ExpectLeftToLibpng(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(cut)),
            "cut to " + std::to_string(cut));
}

}  // namespace
}  // namespace sorvex
