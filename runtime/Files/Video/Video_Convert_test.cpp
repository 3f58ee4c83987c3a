// The YUY2 to RGBA conversion of the video frames: known macro-pixels, rows read by their stride, and
// samples that do not cover the frame.

#include "Files/Video/Video_Convert.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Pixel = std::array<uint8_t, 4>;

std::vector<Pixel> Convert(const std::vector<uint8_t>& sample, uint32_t width, uint32_t height, uint32_t stride,
    Pixel background = {1, 2, 3, 4})
{
    std::vector<Pixel> frame(size_t{width} * height, background);
    Video_ConvertYuy2(sample.data(), sample.size(), width, height, stride, frame.front().data());
    return frame;
}

TEST(VideoConvertTest, MacroPixelsBecomeTwoPixelsEach)
{
    const struct {
        std::array<uint8_t, 4> yuyv;
        Pixel first, second;
    } cases[] = {
        {{235, 128, 16, 128}, {255, 255, 255, 255}, {0, 0, 0, 255}},  // white and black
        {{81, 90, 81, 240}, {255, 0, 0, 255}, {255, 0, 0, 255}},  // red
        {{145, 54, 145, 34}, {0, 255, 0, 255}, {0, 255, 0, 255}},  // green (within one of the matrix)
        {{41, 240, 41, 110}, {0, 0, 255, 255}, {0, 0, 255, 255}},  // blue
        {{0, 0, 255, 255}, {184, 0, 0, 255}, {255, 225, 20, 255}},  // clamped at both ends
    };
    for (const auto& c : cases) {
        const std::vector<Pixel> frame = Convert({c.yuyv.begin(), c.yuyv.end()}, 2, 1, 4);
        for (int channel = 0; channel < 4; ++channel) {
            EXPECT_NEAR(frame[0][channel], c.first[channel], 1) << int(c.yuyv[0]) << " channel " << channel;
            EXPECT_NEAR(frame[1][channel], c.second[channel], 1) << int(c.yuyv[2]) << " channel " << channel;
        }
    }
}

TEST(VideoConvertTest, LongRowsConvertAsEachMacroPixelAlone)
{
    // 37 macro-pixels of every kind of byte: the long row goes four at a time, then one by one.
    std::vector<uint8_t> sample(37 * 4);
    for (size_t i = 0; i < sample.size(); ++i)
        sample[i] = static_cast<uint8_t>(i * 97 + (i >> 2) * 31);
    sample[0] = 0, sample[1] = 0, sample[2] = 255, sample[3] = 255;
    const std::vector<Pixel> row = Convert(sample, 74, 1, static_cast<uint32_t>(sample.size()));
    for (size_t pair = 0; pair < 37; ++pair) {
        const std::vector<Pixel> alone = Convert({sample.begin() + pair * 4, sample.begin() + pair * 4 + 4}, 2, 1, 4);
        EXPECT_EQ(row[pair * 2], alone[0]) << "macro-pixel " << pair;
        EXPECT_EQ(row[pair * 2 + 1], alone[1]) << "macro-pixel " << pair;
    }
}

TEST(VideoConvertTest, RowsAreReadTheirStrideApartAndPaddingIsSkipped)
{
    // Two rows of one macro-pixel each, eight bytes apart: the bytes between them are not pixels.
    const std::vector<uint8_t> sample = {235, 128, 235, 128, 9, 9, 9, 9, 16, 128, 16, 128};
    const std::vector<Pixel> frame = Convert(sample, 2, 2, 8);
    EXPECT_EQ(frame[0], (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(frame[1], (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(frame[2], (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(frame[3], (Pixel{0, 0, 0, 255}));
}

TEST(VideoConvertTest, ASampleThatEndsEarlyLeavesTheRestOfTheFrame)
{
    const Pixel before = {1, 2, 3, 4};
    const Pixel white = {255, 255, 255, 255};
    // Four pixels wide, two rows: the sample holds the first row and three bytes of the second.
    const std::vector<uint8_t> sample = {235, 128, 235, 128, 235, 128, 235, 128, 235, 128, 235};
    const std::vector<Pixel> frame = Convert(sample, 4, 2, 8, before);
    EXPECT_EQ(std::vector<Pixel>(frame.begin(), frame.begin() + 4), std::vector<Pixel>(4, white));
    EXPECT_EQ(std::vector<Pixel>(frame.begin() + 4, frame.end()), std::vector<Pixel>(4, before));
    // An odd width has no macro-pixel for its last column.
    const std::vector<Pixel> odd = Convert({235, 128, 235, 128, 0}, 3, 1, 5, before);
    EXPECT_EQ(odd[1], white);
    EXPECT_EQ(odd[2], before);
    // An empty sample converts nothing.
    EXPECT_EQ(Convert({}, 2, 1, 4, before), std::vector<Pixel>(2, before));
}

}  // namespace
