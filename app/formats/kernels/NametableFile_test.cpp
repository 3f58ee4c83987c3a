// Nametable files: raw from 1024 bytes on, a stream below, and a whole stream of one nametable
// that outgrew 1024 bytes.

#include "formats/kernels/NametableFile.h"

#include <gtest/gtest.h>

#include <random>

#include "formats/FormatFixtures.h"
#include "formats/kernels/Rle.h"

namespace {

using namespace qor::formats;
using namespace qor::formats::fixtures;

TEST(ReadNametableFile, SizeAloneTellsRawFromStream)
{
    Bytes raw(1024);
    // A period of 251 rather than 256 makes a copy that is off by 256 bytes show up.
    for (size_t at = 0; at < raw.size(); ++at)
        raw[at] = static_cast<uint8_t>(at % 251);

    // Raw: runs on into the following nametables, dropped past their end.
    Bytes nametables(2048, 0xEE);
    Bytes twice = raw;
    twice.insert(twice.end(), raw.begin(), raw.end());
    // 2049 bytes: above the range tried as a stream, and one more than the target holds.
    twice.push_back(1);
    ReadNametableFile(twice, nametables);
    EXPECT_EQ(nametables, Bytes(twice.begin(), twice.begin() + 2048));

    // 1023 bytes are a stream: tag 9, 5 then four more, end.
    Bytes stream{9, 5, 9, 4, 9, 0};
    // The zeros come after the end mark, where unpacking has stopped, so the last three target
    // bytes keep 0xEE.
    stream.resize(1023, 0);
    Bytes target(8, 0xEE);
    ReadNametableFile(stream, target);
    EXPECT_EQ(target, (Bytes{5, 5, 5, 5, 5, 0xEE, 0xEE, 0xEE}));
}

// No value follows itself, so there are no runs to shorten, and every value occurs, so whichever
// one becomes the tag has to be escaped.
Bytes EveryValueFourTimes()
{
    Bytes bytes(1024);
    for (size_t at = 0; at < bytes.size(); ++at)
        bytes[at] = static_cast<uint8_t>(at % 256);
    return bytes;
}

TEST(ReadNametableFile, AStreamLongerThanANametableComesBack)
{
    const Bytes nametable = EveryValueFourTimes();
    const Bytes stream = RlePack(nametable);
    // One tag byte, 1024 values, one extra byte for each of the tag value's four escapes and two
    // for the end mark: 1 + 1024 + 4 + 2.
    ASSERT_EQ(stream.size(), 1031u);
    Bytes nametables(4096, 0xEE);
    ReadNametableFile(stream, nametables);
    EXPECT_EQ(Bytes(nametables.begin(), nametables.begin() + 1024), nametable);
    // The three nametables after the first must stay untouched.
    EXPECT_EQ(Bytes(nametables.begin() + 1024, nametables.end()), Bytes(3072, 0xEE));
}

TEST(ReadNametableFile, RawFilesKeepTheirMeaning)
{
    // The first two cases, 1032 and 1029 bytes, lie in the range where IsWholeStream decides, and
    // it must reject both. 2048 and 4096 bytes lie above that range and are copied without being
    // asked about.
    const Bytes stream = RlePack(EveryValueFourTimes());
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"a stream with a byte after its end mark",
            [&] {
                Bytes b = stream;
                b.push_back(7);
                return b;
            }()},
        {"a stream without its end mark", Bytes(stream.begin(), stream.end() - 2)},
        {"2048 bytes", Bytes(2048, 3)},
        {"4096 bytes", Bytes(4096, 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes nametables(4096, 0xEE);
        ReadNametableFile(c.file, nametables);
        const size_t copied = std::min<size_t>(c.file.size(), 4096);
        EXPECT_TRUE(std::equal(c.file.begin(), c.file.begin() + static_cast<long>(copied), nametables.begin()));
    }
}

TEST(ReadNametableFile, SeededRandomFilesBetweenOneAndTwoNametablesStayRaw)
{
    // The fixed seed repeats the same files on each run with the same standard library, so the
    // traced round number is enough to find a failing one.
    std::mt19937 random(76);
    std::uniform_int_distribution<int> size(1025, 2047);
    std::uniform_int_distribution<int> value(0, 255);
    for (int round = 0; round < 500; ++round) {
        Bytes file(static_cast<size_t>(size(random)));
        for (uint8_t& byte : file)
            byte = static_cast<uint8_t>(value(random));
        SCOPED_TRACE(round);
        // Tests the premise first: a random file that happened to be a whole stream would be
        // unpacked, and the raw comparison below would fail.
        EXPECT_FALSE(IsWholeStream(file, 1024));
        Bytes nametables(4096, 0xEE);
        ReadNametableFile(file, nametables);
        EXPECT_TRUE(std::equal(file.begin(), file.end(), nametables.begin()));
    }
}

TEST(IsWholeStream, TheEndMarkMustCloseExactlyTheDecodedSize)
{
    // The first byte, 9, is the tag. In the first case 5 and four repeats make five bytes, then 9,
    // 0 ends the stream; a repeat of 3 makes only four. In the escaped case 9, 1 stands for one
    // byte and 9, 4 adds four. The fourth case decodes to five bytes but breaks off inside the end
    // mark.
    const struct {
        const char* name;
        Bytes stream;
        bool whole;
    } cases[] = {
        {"five bytes", {9, 5, 9, 4, 9, 0}, true},
        {"four bytes", {9, 5, 9, 3, 9, 0}, false},
        {"an escaped tag counts one", {9, 9, 1, 9, 4, 9, 0}, true},
        {"nothing after the tag", {9, 5, 9, 4, 9}, false},
        {"empty", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsWholeStream(c.stream, 5), c.whole);
    }
}

}  // namespace
