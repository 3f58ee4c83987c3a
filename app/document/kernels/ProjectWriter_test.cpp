// The project writer's bytes against a file laid out by hand, and read back by the format-3 reader.

#include "document/kernels/ProjectWriter.h"

#include <gtest/gtest.h>

#include "document/ProjectFixtures.h"
#include "document/kernels/ProjectLayout.h"
#include "document/kernels/ProjectReader.h"

namespace {

using namespace qor::document;
using Bytes = std::vector<uint8_t>;

Bytes AsBytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(WriteProjectFile, AssetsFollowTheTableEachAtAMultipleOf16)
{
    const Bytes name = AsBytes(std::string(17, 'n'));
    const Bytes image(20, 0xAB);
    const Bytes last{1, 2, 3};
    // Type 7 is none of the reader's assets: the writer stores whatever type it is given. Its
    // empty body checks that an entry is still written.
    const ProjectAssetBytes assets[] = {{1, name}, {2, image}, {7, {}}, {6, last}};
    using qor::fixtures::U32;
    // The offsets follow from the sizes: 17 rounds up to 32, 32 + 20 = 52 rounds up to 64, and the
    // empty asset leaves 64 for the last one.
    std::string expected = "Vornaltskeppingrove Format Ver 3" + U32(4) + U32(1) + U32(0) + U32(17) + U32(2) + U32(32)
        + U32(20) + U32(7) + U32(64) + U32(0) + U32(6) + U32(64) + U32(3);
    expected
        += std::string(17, 'n') + std::string(15, '\0') + std::string(20, '\xAB') + std::string(12, '\0') + "\1\2\3";
    EXPECT_EQ(WriteProjectFile('3', assets), AsBytes(expected));
}

TEST(WriteProjectFile, TheReaderFindsEveryAssetAgain)
{
    Bytes image(0x4000);
    // at * 13 alone repeats every 256 bytes; adding at / 256 makes each of the 64 pages differ, so
    // a block read from the wrong page is caught.
    for (size_t at = 0; at < image.size(); ++at)
        image[at] = static_cast<uint8_t>(at * 13 + at / 256);
    const Bytes name = ProjectTextBytes("Round trip");
    const Bytes oam(256, 0xF0);
    const Bytes registers(32, 7);
    const Bytes page2(4096, 0x5A);
    // Tile 100 is the space and tile 101 the unmapped mark, stored as 254. The remaining tiles are
    // 0 and add no characters when the map is read back.
    const Bytes map = chrmap2buffer_qor(std::string(100, 'q') + " ■");
    const ProjectAssetBytes assets[] = {{PROJECT_NAME, name}, {PPU_IMAGE, image}, {OAM, oam}, {REGISTERS, registers},
        {CHR_PAGE_2, page2}, {TBL_MAP, map}};
    const Bytes file = WriteProjectFile('3', assets);
    // 36 bytes of header and count, 72 of table, then 16 + 16384 + 256 + 32 + 4096 + 256 = 21040
    // of data, the 10-byte name being padded to 16.
    EXPECT_EQ(file.size(), 21148u);
    EXPECT_EQ(ProjectVersion(file), 3);

    const ProjectRead read = ReadProjectFormat3(file);
    // Six assets give eight blocks because the PPU image is read as CHR, nametables and palette.
    ASSERT_EQ(read.blocks.size(), 8u);
    const auto bytes
        = [&](size_t block) { return Bytes(read.blocks[block].bytes.begin(), read.blocks[block].bytes.end()); };
    EXPECT_EQ(read.blocks[0].text, "Round trip");
    EXPECT_EQ(bytes(1), Bytes(image.begin(), image.begin() + 8192));
    EXPECT_EQ(bytes(2), Bytes(image.begin() + 0x2000, image.begin() + 0x3000));
    EXPECT_EQ(bytes(3), Bytes(image.begin() + 0x3F00, image.begin() + 0x3F20));
    EXPECT_EQ(bytes(4), oam);
    EXPECT_EQ(bytes(5), registers);
    EXPECT_EQ(bytes(6), page2);
    EXPECT_EQ(read.blocks[7].text, std::string(100, 'q') + " ■");
    EXPECT_EQ(read.blocks[7].emptyTile, 100);
}

TEST(ProjectTextBytes, EachCharacterIsTheLowByteOfItsCode)
{
    EXPECT_EQ(ProjectTextBytes("Az"), (Bytes{'A', 'z'}));
    // U+00E9 keeps its code, U+0100 becomes 0x00 and U+25A0 becomes 0xA0: codes above 255 lose
    // their high bits without a mark.
    EXPECT_EQ(ProjectTextBytes("\xC3\xA9\xC4\x80\xE2\x96\xA0"), (Bytes{0xE9, 0x00, 0xA0}));
    // A byte that starts no sequence counts as its own code.
    EXPECT_EQ(ProjectTextBytes("\xFF!"), (Bytes{0xFF, '!'}));
    EXPECT_EQ(ProjectTextBytes(""), Bytes());
}

TEST(chrmap2buffer_qor, CodesOutsideOneTo255AreTheUnmappedByte)
{
    Bytes expected(256, 0);
    expected[0] = 'A';
    expected[1] = 254;  // "■", U+25A0
    expected[2] = 0xE9;
    expected[3] = 254;  // U+0000
    expected[4] = ' ';
    EXPECT_EQ(chrmap2buffer_qor(std::string("A■\xC3\xA9") + '\0' + " "), expected);
    // Characters past tile 255 are dropped and the map stays at 256 bytes.
    EXPECT_EQ(chrmap2buffer_qor(std::string(300, 'x')), Bytes(256, 'x'));
}

TEST(ComposePpuImage, TheBlocksGoToTheirAddressesAndTheRestStays)
{
    // The 0xEE filler shows up any write to the gaps at 0x3000-0x3EFF and from 0x3F20 on.
    Bytes image(0x4000, 0xEE);
    ComposePpuImage(Bytes(8192, 1), Bytes(4096, 2), Bytes(32, 3), image);
    Bytes expected(0x4000, 0xEE);
    std::fill(expected.begin(), expected.begin() + 8192, 1);
    std::fill(expected.begin() + 0x2000, expected.begin() + 0x3000, 2);
    std::fill(expected.begin() + 0x3F00, expected.begin() + 0x3F20, 3);
    EXPECT_EQ(image, expected);

    // A small image takes what fits.
    Bytes small(0x3F10, 0);
    // The image ends 16 bytes into the palette, so half of the 32 bytes are copied; the empty
    // blocks copy nothing.
    ComposePpuImage({}, {}, Bytes(32, 9), small);
    EXPECT_EQ(Bytes(small.begin() + 0x3F00, small.end()), Bytes(16, 9));
}

}  // namespace
