// Nametable files: raw files by size and position, streams as the import reads them, and the
// exports' bytes.

#include <gtest/gtest.h>

#include <filesystem>

#include "formats/FormatFixtures.h"
#include "formats/Formats.h"
#include "formats/kernels/Rle.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"

namespace {

using namespace qor::formats::fixtures;
using NamFile = AppHarness;

// Marks bytes the import must leave alone. The tests compare the whole 4096-byte buffer, so a
// write outside the expected range shows up as a lost 0xEE.
constexpr uint8_t BEFORE = 0xEE;

// Values step by 7 modulo 251, so they repeat every 251 bytes rather than every 256 or 1024. A
// block copied from the wrong nametable offset therefore differs: with seed 3, byte 0 is 3 and
// byte 1024 is 23.
Bytes Pattern(size_t size, int seed)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>((i * 7 + seed) % 251);
    return bytes;
}

void FillNametables(uint8_t value)
{
    krl::BufferBytes nametables = krl::bytes(g.buffer_nam_nes());
    for (int i = 0; i < nametables.Size(); ++i)
        nametables[i] = value;
}

TEST_F(NamFile, RawFilesFillFromTheirNametableAndDropWhatPassesTheLast)
{
    // All sizes are at least 1024, since a shorter file would be read as a stream. 1500 bytes into
    // nametable 1 cover offsets 1024 to 2523, so nametable 2 is only partly overwritten. 4096
    // bytes into nametable 3 start at 3072, and only the first 1024 fit.
    const struct {
        const char* name;
        size_t size;
        int nametable;
    } cases[] = {{"1024 bytes into nametable 2", 1024, 2}, {"4096 bytes into nametable 0", 4096, 0},
        {"4096 bytes into nametable 3", 4096, 3}, {"1500 bytes into nametable 1", 1500, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = Pattern(c.size, 3);
        WriteFile(root + "/save/raw.nam", AsText(file));
        ExpectCleanRun(RunInFrame([&] {
            FillNametables(BEFORE);
            krl::CallScript(LoadNamFile, "raw.nam", c.nametable);
            Bytes expected(4096, BEFORE);
            const size_t start = 1024 * static_cast<size_t>(c.nametable);
            for (size_t i = 0; i < file.size() && start + i < expected.size(); ++i)
                expected[start + i] = file[i];
            EXPECT_EQ(BufferBytes(g.buffer_nam_nes()), expected);
        }));
    }
}

// The reader of an open file: 1024 bytes from the offset, whatever the file's size, and the handle
// stays open for its caller.
TEST_F(NamFile, AnOpenFilesBytesFromTheOffsetFillOneNametable)
{
    const Bytes file = Pattern(1500, 5);
    WriteFile(root + "/save/open.nam", AsText(file));
    ExpectCleanRun(RunInFrame([&] {
        FillNametables(BEFORE);
        const krl::Value handle = krl::file_bin_open("open.nam", 0);
        // The file's 1500 bytes reach past 300 + 1024 = 1324, so each read stays inside it.
        // Nametable 2 begins at buffer offset 2048.
        krl::CallScript(ReadNamFile, 300, handle, 2);
        // Called before the comparison below, which thus also shows that this script leaves the
        // nametables alone.
        krl::CallScript(ReadNamFileAttributes);
        EXPECT_EQ(krl::file_bin_size(handle).Real(), 1500) << "the handle is still open";
        krl::file_bin_close(handle);
        Bytes expected(4096, BEFORE);
        std::copy(file.begin() + 300, file.begin() + 1324, expected.begin() + 2048);
        EXPECT_EQ(BufferBytes(g.buffer_nam_nes()), expected);
    }));
}

// Below 1024 bytes a file is a stream, 960 bytes of tiles included; a stream from the packer and
// one without its end mark are read as the test's own decoder reads them.
TEST_F(NamFile, ShortFilesAreStreams)
{
    // Tag 7: 1 and 2 stand for themselves, 7 200 repeats the 2 two hundred times, 3 follows and 7
    // 0 ends, which gives 203 bytes.
    const Bytes packedByTest = {7, 1, 2, 7, 200, 3, 7, 0};
    const Bytes unterminated = {7, 1, 2, 7, 200, 3};
    // The 960-byte pattern starts with 5, which becomes the tag. It recurs at byte 251 followed by
    // 12, so the preceding 249 is repeated twelve times; with two more such pairs the result is
    // 989 bytes. The empty file's expectation is written out because DecodeStream needs at least a
    // tag byte.
    const struct {
        const char* name;
        Bytes file;
        Bytes decoded;
    } cases[] = {
        {"a stream", packedByTest, DecodeStream(packedByTest)},
        {"a stream with no end mark", unterminated, DecodeStream(Bytes{7, 1, 2, 7, 200, 3, 7, 0})},
        {"960 tile bytes", Pattern(960, 5), DecodeStream(Pattern(960, 5))},
        {"an empty file", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(root + "/save/in.nam", AsText(c.file));
        ExpectCleanRun(RunInFrame([&] {
            FillNametables(BEFORE);
            krl::CallScript(LoadNamFile, "in.nam", 1);
            Bytes expected(4096, BEFORE);
            for (size_t i = 0; i < c.decoded.size() && 1024 + i < expected.size(); ++i)
                expected[1024 + i] = c.decoded[i];
            EXPECT_EQ(BufferBytes(g.buffer_nam_nes()), expected);
        }));
    }
}

// The stream export, read back by the import, gives the nametable back; the raw export is the
// nametable's bytes.
TEST_F(NamFile, ExportsReadBack)
{
    std::mt19937 random(103);
    // A literal and one repeat token cover at most 1 + 255 = 256 bytes, so these run lengths
    // straddle the limit of a single count.
    const Bytes nametable = RunsNametable(random, 254, 257, 255);
    ExpectCleanRun(RunInFrame([&] {
        krl::BufferBytes nametables = krl::bytes(g.buffer_nam_nes());
        for (int i = 0; i < 1024; ++i)
            nametables[3072 + i] = nametable[i];
        krl::CallScript(SaveNamFile, 3, "raw.nam");
        krl::CallScript(SaveNamFile, 3, "packed.rle", true);
        krl::CallScript(RLEPackNam, "form0.rle", 3);
        // 9 lies outside the forms 0 to 2, so no file may appear; this is checked after the frame.
        krl::CallScript(RLEPackNam, "form9.rle", 3, 9);
        // Loads into nametable 0 while the source sits in 3, so a match can't come from bytes that
        // were already there.
        krl::CallScript(LoadNamFile, "packed.rle", 0);
        const Bytes all = BufferBytes(g.buffer_nam_nes());
        EXPECT_EQ(Bytes(all.begin(), all.begin() + 1024), nametable);
    }));
    EXPECT_EQ(AsBytes(SaveFile("raw.nam")), nametable);
    const Bytes packed = AsBytes(SaveFile("packed.rle"));
    // Decoding with the test's own decoder keeps a mistake shared by packer and importer from
    // cancelling out.
    EXPECT_EQ(DecodeStream(packed), nametable);
    EXPECT_EQ(SaveFile("form0.rle"), AsText(packed));
    EXPECT_FALSE(std::filesystem::exists(root + "/save/form9.rle"));
}

// The import reads the streams of seeded nametables (runs of 254 to 257, and of 3 to 8) back whole.
TEST_F(NamFile, PackedStreamsLoadBackWhole)
{
    std::mt19937 random(1021);
    std::vector<Bytes> nametables;
    for (int n = 0; n < 40; ++n) {
        nametables.push_back(n % 2 == 0 ? RunsNametable(random, 254, 257, 255) : RunsNametable(random, 3, 8, 255));
        const Bytes stream = qor::formats::RlePack(nametables.back());
        // At 1024 bytes or more the import would take the file as raw, and the round trip below
        // would test nothing.
        ASSERT_LT(stream.size(), 1024u);
        WriteFile(root + "/save/screen" + std::to_string(n) + ".rle", AsText(stream));
    }
    ExpectCleanRun(RunInFrame([&] {
        for (size_t n = 0; n < nametables.size(); ++n) {
            SCOPED_TRACE(n);
            // Refilled each round, so the previous nametable's bytes can't satisfy the comparison.
            FillNametables(BEFORE);
            krl::CallScript(LoadNamFile, "screen" + std::to_string(n) + ".rle", 3);
            const Bytes all = BufferBytes(g.buffer_nam_nes());
            ASSERT_EQ(Bytes(all.begin() + 3072, all.end()), nametables[n]);
            ASSERT_EQ(Bytes(all.begin(), all.begin() + 3072), Bytes(3072, BEFORE));
        }
    }));
}

TEST_F(NamFile, AMissingFileOrNoNametableChangesNothing)
{
    // A valid file, so the calls with 4 and -1 can be refused only for their nametable number.
    WriteFile(root + "/save/raw.nam", AsText(Pattern(1024, 1)));
    ExpectCleanRun(RunInFrame([] {
        FillNametables(BEFORE);
        krl::CallScript(LoadNamFile, "missing.nam", 0);
        krl::CallScript(LoadNamFile, "raw.nam", 4);
        krl::CallScript(LoadNamFile, "raw.nam", -1);
        EXPECT_EQ(BufferBytes(g.buffer_nam_nes()), Bytes(4096, BEFORE));
    }));
}

}  // namespace
