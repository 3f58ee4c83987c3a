// PPU memory dumps: the layout each size picks, and where each layout's blocks are.

#include "formats/kernels/PpuDump.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace qor::formats;
using Bytes = std::vector<uint8_t>;

// Each byte's value tells its place.
Bytes Numbered(size_t size)
{
    Bytes bytes(size);
    // The at / 256 term makes bytes 256 apart differ by one; with at * 7 alone the pattern would
    // repeat every 256 bytes and hide a block taken a whole page off.
    for (size_t at = 0; at < size; ++at)
        bytes[at] = static_cast<uint8_t>(at * 7 + at / 256);
    return bytes;
}

Bytes Slice(const Bytes& bytes, size_t at, size_t count) { return {bytes.begin() + at, bytes.begin() + at + count}; }

Bytes Of(std::span<const uint8_t> span) { return {span.begin(), span.end()}; }

TEST(PpuDumpLayout, SizesPickTheLayout)
{
    // Each accepted size is tried with its neighbours. 16385 to 16639 is a gap that is refused,
    // and from 16647 on a file counts as a plain address-space dump again.
    const struct {
        int64_t size;
        PpuDumpLayout layout;
    } cases[] = {{0, PpuDumpLayout::Refused}, {12575, PpuDumpLayout::Refused}, {12576, PpuDumpLayout::PpuMem},
        {12577, PpuDumpLayout::Refused}, {16383, PpuDumpLayout::Refused}, {16384, PpuDumpLayout::Ppu},
        {16385, PpuDumpLayout::Refused}, {16639, PpuDumpLayout::Refused}, {16640, PpuDumpLayout::PpuOam},
        {16646, PpuDumpLayout::PpuOam}, {16647, PpuDumpLayout::Ppu}, {1 << 20, PpuDumpLayout::Ppu}};
    for (const auto& c : cases)
        EXPECT_EQ(PpuDumpLayoutOfSize(c.size), c.layout) << c.size;
}

TEST(ReadPpuDump, ThePpumemLayoutIsFourBlocksInARow)
{
    // The blocks start at running sums: 8192, then 8192 + 4096 = 12288, then 12288 + 256 = 12544,
    // and the 32 palette bytes end at 12576.
    const Bytes file = Numbered(12576);
    const PpuDump dump = ReadPpuDump(12576, file);
    EXPECT_EQ(dump.layout, PpuDumpLayout::PpuMem);
    EXPECT_EQ(Of(dump.chr), Slice(file, 0, 8192));
    EXPECT_EQ(Of(dump.nametables), Slice(file, 8192, 4096));
    EXPECT_EQ(Of(dump.oam), Slice(file, 12288, 256));
    EXPECT_EQ(Of(dump.palette), Slice(file, 12544, 32));
    EXPECT_TRUE(dump.registers.empty());
}

TEST(ReadPpuDump, AddressSpaceDumpsHaveOamAndRegistersByTheirSize)
{
    const Bytes head = Numbered(16646);
    for (const int64_t size : {16384, 16640, 16643, 16646, 20000}) {
        // Hands over no more than 16646 bytes, as a caller following the header would, while
        // `size` still gives the full length of the file.
        const std::span<const uint8_t> read(head.data(), static_cast<size_t>(std::min<int64_t>(size, 16646)));
        const PpuDump dump = ReadPpuDump(size, read);
        const bool oam = size >= 16640 && size <= 16646;
        EXPECT_EQ(dump.layout, oam ? PpuDumpLayout::PpuOam : PpuDumpLayout::Ppu) << size;
        EXPECT_EQ(Of(dump.chr), Slice(head, 0, 8192)) << size;
        EXPECT_EQ(Of(dump.nametables), Slice(head, 0x2000, 4096)) << size;
        EXPECT_EQ(Of(dump.palette), Slice(head, 0x3F00, 32)) << size;
        EXPECT_EQ(Of(dump.oam), oam ? Slice(head, 16384, 256) : Bytes()) << size;
        // 16640 bytes leave no registers, 16643 leave three, and 16646 leave six, of which four
        // are taken.
        EXPECT_EQ(Of(dump.registers),
            oam ? Slice(head, 16640, std::min<size_t>(4, static_cast<size_t>(size) - 16640)) : Bytes())
            << size;
    }
}

TEST(ReadPpuDump, AHeadShorterThanItsLayoutIsRefused)
{
    // Long enough for the CHR and nametable blocks but short of the 16384 bytes that its layout
    // needs.
    const Bytes head = Numbered(16000);
    EXPECT_EQ(ReadPpuDump(16384, head).layout, PpuDumpLayout::Refused);
    EXPECT_EQ(ReadPpuDump(16640, Numbered(16639)).layout, PpuDumpLayout::Refused);
    EXPECT_EQ(ReadPpuDump(12576, Numbered(12575)).layout, PpuDumpLayout::Refused);
    // Here the size itself is refused, although the head has plenty of bytes, and the blocks stay
    // empty.
    EXPECT_TRUE(ReadPpuDump(100, head).chr.empty());
}

TEST(CappedPalette, ColoursPastTheLastBecome63)
{
    // 0x3F is the highest value that passes unchanged; 0x40 is the first to be lowered.
    EXPECT_EQ(CappedPalette(Bytes{0x85, 0x40, 0x3F, 0x00, 0xFF, 0x21}), (Bytes{0x3F, 0x3F, 0x3F, 0x00, 0x3F, 0x21}));
}

}  // namespace
