// The nametable run-length stream: the packer against known streams and against a decoder written
// from the token rules, and the unpacker on streams built by hand.

#include "formats/kernels/Rle.h"

#include <gtest/gtest.h>

#include "formats/FormatFixtures.h"

namespace {

using namespace qor::formats;
using namespace qor::formats::fixtures;

// Each pair is a run length and then its value, so {{2, 5}, {1, 7}} gives 5, 5, 7.
Bytes Filled(std::initializer_list<std::pair<int, uint8_t>> runs)
{
    Bytes bytes;
    for (const auto& [length, value] : runs)
        bytes.insert(bytes.end(), length, value);
    return bytes;
}

// 1024 bytes in which no two neighbours are equal, since each round goes from 255 back to 0. There
// is therefore no run to shorten and no value left free for the tag.
Bytes EveryValueFourTimes()
{
    Bytes bytes;
    for (int round = 0; round < 4; ++round)
        for (int value = 0; value < 256; ++value)
            bytes.push_back(static_cast<uint8_t>(value));
    return bytes;
}

TEST(RlePack, KnownNametablesPackToTheirStreams)
{
    // Each expected stream can be added up by hand. For 1023 zeros, four pieces of 1 + 254 make
    // 1020, then "0, 1, 2" makes 3 more, 7 is a literal and "1, 0" ends the data. A pair is
    // written as two literals because the tag followed by 1 already means the tag itself, so a
    // count of 1 cannot be expressed.
    const struct {
        const char* name;
        Bytes nametable;
        Bytes stream;
    } cases[] = {
        {"all zeros: runs of 255 and a last run of 4", Filled({{1024, 0}}),
            {255, 0, 255, 254, 0, 255, 254, 0, 255, 254, 0, 255, 254, 0, 255, 3, 255, 0}},
        {"a last single byte after 1023 zeros", Filled({{1023, 0}, {1, 7}}),
            {1, 0, 1, 254, 0, 1, 254, 0, 1, 254, 0, 1, 254, 0, 1, 2, 7, 1, 0}},
        {"a final run of 256 is one piece", Filled({{768, 3}, {256, 9}}),
            {0, 3, 0, 254, 3, 0, 254, 3, 0, 254, 3, 0, 2, 9, 0, 255, 0, 0}},
        {"two equal bytes are written twice", Filled({{2, 5}, {1022, 6}}),
            {0, 5, 5, 6, 0, 254, 6, 0, 254, 6, 0, 254, 6, 0, 254, 6, 6, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RlePack(c.nametable), c.stream);
    }
}

// Every value used: the tag is 255 although 255 occurs, and each 255 is escaped.
TEST(RlePack, ANametableOfEveryValueEscapesTheTag)
{
    const Bytes stream = RlePack(EveryValueFourTimes());
    // 1 tag byte, 1024 values, 4 more bytes for the four escaped 255s and 2 for the end mark:
    // 1031.
    EXPECT_EQ(stream.size(), 1031u);
    EXPECT_EQ(stream.front(), 255);
    EXPECT_EQ(DecodeStream(stream), EveryValueFourTimes());
}

TEST(RlePack, SeededNametablesDecodeBackWithTheTestsOwnDecoder)
{
    // The fixed seed makes a failure repeatable. One generator serves all shapes, so adding or
    // reordering shapes changes the nametables of those after it.
    std::mt19937 random(21);
    const struct {
        int shortest, longest, largest;
    } shapes[] = {{254, 257, 255}, {1, 3, 255}, {1, 300, 3}, {250, 260, 0}};
    for (const auto& shape : shapes) {
        for (int n = 0; n < 1000; ++n) {
            const Bytes nametable = RunsNametable(random, shape.shortest, shape.longest, shape.largest);
            ASSERT_EQ(DecodeStream(RlePack(nametable)), nametable)
                << shape.shortest << "-" << shape.longest << " #" << n;
        }
    }
}

TEST(RleUnpack, HandBuiltStreams)
{
    // In the first case the tag is 1: 5 is a literal, "1, 3" repeats it three times, "1, 1" is a
    // literal 1 and "1, 0" ends.
    const struct {
        const char* name;
        Bytes stream;
        Bytes expected;  // the first bytes of a target that started as 0xEE throughout
    } cases[] = {
        {"escapes and counts", {0x01, 0x05, 0x01, 0x03, 0x01, 0x01, 0x01, 0x00}, {5, 5, 5, 5, 1, 0xEE}},
        {"a count first repeats 0", {9, 9, 3, 4, 9, 0}, {0, 0, 0, 4, 0xEE}},
        {"an early end leaves the rest", {9, 1, 2, 9, 0, 3, 4}, {1, 2, 0xEE}},
        {"no end mark: stops at the last byte", {9, 1, 2, 9}, {1, 2, 0xEE}},
        {"no end mark after a count", {9, 7, 9, 2}, {7, 7, 7, 0xEE}},
        {"only the tag", {9}, {0xEE}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes target(1024, 0xEE);
        RleUnpack(c.stream, target);
        // Only as many bytes as expected are compared. The closing 0xEE in each list shows that
        // the unpacker wrote nothing right after its output.
        EXPECT_EQ(Bytes(target.begin(), target.begin() + static_cast<std::ptrdiff_t>(c.expected.size())), c.expected);
    }
}

TEST(RleUnpack, BytesPastTheTargetAreDropped)
{
    Bytes target(4, 0);
    // The literal 5 and its 200 repeats overrun the 4 bytes, so the later 6 has to be dropped as
    // well.
    RleUnpack(Bytes{9, 5, 9, 200, 6, 9, 0}, target);
    EXPECT_EQ(target, Bytes({5, 5, 5, 5}));
}

}  // namespace
