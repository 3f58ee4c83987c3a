// The readers of formats 1 and 2 over files built from their layouts: what each block fills, the
// TBL length test, the name field, and the chunk table's counts, offsets, types and repeats.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "chr/Chr.h"
#include "document/Document.h"
#include "document/ProjectFixtures.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"

namespace {

using namespace qor::fixtures;

// The casts keep the iterator arithmetic signed. Nothing is clamped here: `at + length` must lie
// within `file`, or the iterators run past its end.
std::vector<uint8_t> Slice(const std::string& file, size_t at, size_t length)
{
    return std::vector<uint8_t>(
        file.begin() + static_cast<std::ptrdiff_t>(at), file.begin() + static_cast<std::ptrdiff_t>(at + length));
}

// The same cut for bytes read back from a buffer, so that both sides of a comparison have one
// type; the same range rule holds.
std::vector<uint8_t> Slice(const std::vector<uint8_t>& bytes, size_t at, size_t length)
{
    return std::vector<uint8_t>(
        bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
}

// The document buffers a reader fills, in one list for before-and-after comparisons.
std::vector<std::vector<uint8_t>> DocumentBytes()
{
    std::vector<std::vector<uint8_t>> all;
    // The CHR buffer holds page 2 as well, so a comparison of these lists also covers that page.
    // The project name, the TBL text and the decoded register state lie outside the buffers and
    // need checks of their own.
    for (const double buffer :
        {g.buffer_chr_nes(), g.buffer_nam_nes(), g.buffer_dat_nes(), g.buffer_oam_nes(), g.buffer_reg_nes()})
        all.push_back(AppHarness::BufferBytes(buffer));
    return all;
}

class OlderFormatsTest : public AppHarness {
protected:
    // True means that something was loaded, not that the file was whole: LoadQorFile also gives
    // true for a damaged file. Each call overwrites the same file, so a test can load several in a
    // row.
    bool Load(const std::string& file) const
    {
        WriteFile(root + "/save/older.qor", file);
        return krl::CallScript(LoadQorFile, "older.qor").Truthy();
    }
};

TEST_F(OlderFormatsTest, AFormat1FileFillsEveryBlockAndPage2HoldsTheNametables)
{
    ExpectCleanRun(RunInFrame([this] {
        const std::string file = RawFile("Raw!", 1);
        ASSERT_TRUE(Load(file));
        EXPECT_EQ(g.projname(), "Raw");
        const std::vector<uint8_t> chr = BufferBytes(g.buffer_chr_nes());
        // The PPU image starts with the two pattern tables, 2 x 4096 = 8192 bytes, and the
        // nametables follow at 0x2000 = 8192. Three pages copied in one run therefore put the four
        // nametables into page 2.
        EXPECT_EQ(chr, Slice(file, RAW_PPU, 3 * 4096));
        EXPECT_EQ(Slice(chr, 2 * 4096, 4096), BufferBytes(g.buffer_nam_nes()));
        EXPECT_EQ(BufferBytes(g.buffer_nam_nes()), Slice(file, RAW_PPU + PPU_NAMETABLES, 4096));
        EXPECT_EQ(BufferBytes(g.buffer_dat_nes()), Slice(file, RAW_PPU + PPU_PALETTES, 32));
        EXPECT_EQ(BufferBytes(g.buffer_oam_nes()), Slice(file, RAW_OAM, 256));
        EXPECT_EQ(BufferBytes(g.buffer_reg_nes()), Slice(file, RAW_REG, 32));
        EXPECT_EQ(g.tblchrs(), Letters(1));
    }));
}

TEST_F(OlderFormatsTest, AFormat1Page2SurvivesTheNextSaveOutside8x16Mode)
{
    ExpectCleanRun(RunInFrame([this] {
        std::string file = RawFile("Raw!", 1);
        Put(file, RAW_REG, std::string(32, '\0'));  // 8x8 sprites: page 2 is not on show
        ASSERT_TRUE(Load(file));
        // This writes the working copy of page 2 back over the CHR bytes. With 8x8 sprites
        // LoadQorFile rebuilds pages 0 and 1 alone, so the comparison below holds only if
        // LoadQorRaw rebuilt page 2 itself.
        krl::CallScript(ChrRenderToRaw, 2);
        EXPECT_EQ(Slice(BufferBytes(g.buffer_chr_nes()), 2 * 4096, 4096), Slice(file, RAW_PPU + 2 * 4096, 4096));
    }));
}

TEST_F(OlderFormatsTest, AFormat1FileOneByteShortKeepsTheMapAndLoadsTheRest)
{
    ExpectCleanRun(RunInFrame([this] {
        const std::string file = RawFile("Short", 2).substr(0, RAW_SIZE - 1);
        // A marker text: Take sets the TBL text only when the reader hands over a map block, so
        // the marker survives when that block is left out.
        g.set_tblchrs("kept");
        ASSERT_TRUE(Load(file));
        EXPECT_EQ(g.tblchrs(), "kept");
        EXPECT_EQ(g.projname(), "Short");
        EXPECT_EQ(BufferBytes(g.buffer_oam_nes()), Slice(file, RAW_OAM, 256));
        EXPECT_EQ(BufferBytes(g.buffer_reg_nes()), Slice(file, RAW_REG, 32));
    }));
}

TEST_F(OlderFormatsTest, TheNameFieldEndsAtTheMarkAndSkipsZeroBytes)
{
    const std::string letters32 = "abcdefghijklmnopqrstuvwxyzABCDEF";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"abc!def", "abc"},
        {letters32, letters32},
        {std::string("ab\0\0c", 5), "abc"},
        {"", ""},
    };
    ExpectCleanRun(RunInFrame([&] {
        for (const auto& [field, name] : cases) {
            ASSERT_TRUE(Load(RawFile(field, 3)));
            // LoadQorFile first sets the name to "older", from the file name, so the expected name
            // can only come from the field.
            EXPECT_EQ(g.projname(), name) << field;
        }
    }));
}

TEST_F(OlderFormatsTest, AFormat2FileFillsItsChunksAndLeavesPage2)
{
    ExpectCleanRun(RunInFrame([this] {
        // Taken before the load, since a format 2 file brings no page 2: its CHR block covers
        // bytes 0 to 8191 and must leave the 4096 after them alone.
        const std::vector<uint8_t> page2 = Slice(BufferBytes(g.buffer_chr_nes()), 2 * 4096, 4096);
        const std::vector<Chunk> chunks = FullChunks("Chunked!tail", 4);
        const std::string ppu = chunks[1].bytes;
        ASSERT_TRUE(Load(ChunkFile(chunks)));
        // The entry count of the chunk table, which Take stores before it goes through the blocks.
        EXPECT_EQ(g.zerotracksize(), 6);
        EXPECT_EQ(g.projname(), "Chunked");
        const std::vector<uint8_t> chr = BufferBytes(g.buffer_chr_nes());
        EXPECT_EQ(Slice(chr, 0, 8192), Slice(ppu, 0, 8192));
        EXPECT_EQ(Slice(chr, 8192, 4096), page2);
        EXPECT_EQ(BufferBytes(g.buffer_nam_nes()), Slice(ppu, PPU_NAMETABLES, 4096));
        EXPECT_EQ(BufferBytes(g.buffer_dat_nes()), Slice(ppu, PPU_PALETTES, 32));
        EXPECT_EQ(BufferBytes(g.buffer_oam_nes()), Slice(chunks[2].bytes, 0, 256));
        EXPECT_EQ(BufferBytes(g.buffer_reg_nes()), Slice(chunks[3].bytes, 0, 32));
        EXPECT_EQ(g.tblchrs(), Letters(4));
    }));
}

// A file that gives nothing is not opened: not even the register state is decoded again.
TEST_F(OlderFormatsTest, AnEmptyFormat2TableOpensNothing)
{
    ExpectCleanRun(RunInFrame([this] {
        const auto before = DocumentBytes();
        g.set_projname("before");
        g.set_tblchrs("kept");
        // Neither marker would outlast a load that goes on: Read decodes the registers and picks
        // the active page only after its test for an empty result.
        g.set_active_chr(-1);
        g.set_bgbank(7);  // not what the register block holds
        EXPECT_FALSE(Load(ChunkFile({}, RAW_SIZE + 100)));
        EXPECT_EQ(DocumentBytes(), before);
        // LoadQorFile has already replaced the name by the time the reader runs, so this checks
        // that it puts the old one back.
        EXPECT_EQ(g.projname(), "before");
        EXPECT_EQ(g.tblchrs(), "kept");
        EXPECT_EQ(g.bgbank(), 7);
        EXPECT_EQ(g.active_chr(), -1);
    }));
}

TEST_F(OlderFormatsTest, ChunkOffsetsCountFromByte108WhateverTheTableLength)
{
    ExpectCleanRun(RunInFrame([this] {
        for (const size_t entries : {3u, 8u}) {
            // Each entry is type, offset, content. Offset 200 means byte 108 + 200 = 308 with 3
            // entries and with 8; counted from the end of the table, it would move with the entry
            // count.
            std::vector<Chunk> chunks = {{0, 200, "Offsets"}, {2, 300, Pattern(256, 5)}, {5, 600, Letters(5)}};
            // The fillers raise the entry count without giving a block, as nothing is loaded for
            // type 20.
            while (chunks.size() < entries)
                chunks.push_back({20, 0, ""});
            ASSERT_TRUE(Load(ChunkFile(chunks, RAW_SIZE)));
            EXPECT_EQ(g.zerotracksize(), static_cast<double>(entries));
            EXPECT_EQ(g.projname(), "Offsets") << entries;
            EXPECT_EQ(BufferBytes(g.buffer_oam_nes()), Slice(Pattern(256, 5), 0, 256)) << entries;
            EXPECT_EQ(g.tblchrs(), Letters(5)) << entries;
        }
    }));
}

TEST_F(OlderFormatsTest, StoredTypesWithNoContentAreSkipped)
{
    std::vector<uint32_t> types = {4, 18, 0xFFFFFFFF};
    for (uint32_t type = 6; type <= 17; ++type)
        types.push_back(type);
    ExpectCleanRun(RunInFrame([&] {
        g.set_projname("before");
        g.set_tblchrs("kept");
        for (const uint32_t type : types) {
            const auto before = DocumentBytes();
            // The name chunk gives the reader something to load, so the file is accepted and the
            // skipped type can be judged by the untouched buffers. The 21000 bytes exceed the
            // 12288 of the CHR buffer, so a wrongly accepted chunk would show.
            ASSERT_TRUE(Load(ChunkFile({{0, 0, "named"}, {type, 16, Pattern(21000, type)}})));
            EXPECT_EQ(DocumentBytes(), before) << type;
            EXPECT_EQ(g.projname(), "named") << type;
            EXPECT_EQ(g.tblchrs(), "kept") << type;
        }
    }));
}

TEST_F(OlderFormatsTest, ALaterChunkOfATypeWins)
{
    ExpectCleanRun(RunInFrame([this] {
        // The two types alternate, so the repeats are not neighbours in the table. Take copies
        // blocks in their order, and a later one overwrites the earlier.
        ASSERT_TRUE(Load(
            ChunkFile({{0, 0, "first"}, {2, 16, Pattern(256, 6)}, {0, 300, "second"}, {2, 400, Pattern(256, 7)}})));
        EXPECT_EQ(g.projname(), "second");
        EXPECT_EQ(BufferBytes(g.buffer_oam_nes()), Slice(Pattern(256, 7), 0, 256));
    }));
}

TEST_F(OlderFormatsTest, AFormat2FileShorterThanTheFormat1MapEndNeverLoadsItsMap)
{
    ExpectCleanRun(RunInFrame([this] {
        // The map chunk sits near the start, at byte 108 + 16 = 124, in both files, so the total
        // length alone decides: one byte under RAW_SIZE keeps the old text, RAW_SIZE itself loads
        // the new one.
        for (const size_t size : {RAW_SIZE - 1, RAW_SIZE}) {
            g.set_tblchrs("kept");
            ASSERT_TRUE(Load(ChunkFile({{0, 0, "n"}, {5, 16, Letters(8)}}, size)));
            EXPECT_EQ(g.tblchrs(), size == RAW_SIZE ? Letters(8) : std::string("kept")) << size;
        }
    }));
}

}  // namespace
