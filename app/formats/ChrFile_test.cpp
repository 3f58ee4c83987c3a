// CHR files: page imports of any length, the working copies rebuilt, and exports of whole pages.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "formats/FormatFixtures.h"
#include "formats/Formats.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"

namespace {

using namespace qor::formats::fixtures;
using ChrFile = AppHarness;

// Put into the CHR buffer before an import, so that the expected bytes show what the import must
// leave alone.
constexpr uint8_t BEFORE = 0x5A;

// Without i / 4096 the pattern would repeat on each page, because 31 * 4096 is a multiple of 256.
// With it byte 0 is 0 and byte 4096 is 1, so a load from the wrong page of a long file is noticed.
Bytes Tiles(size_t size)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 31 + i / 4096);
    return bytes;
}

void FillChr()
{
    krl::BufferBytes chr = krl::bytes(g.buffer_chr_nes());
    for (int i = 0; i < chr.Size(); ++i)
        chr[i] = BEFORE;
}

TEST_F(ChrFile, PageImportsTakeAtMostAPage)
{
    const struct {
        const char* name;
        size_t size;
        int page;
    } cases[] = {
        {"1024 bytes replace tiles 0-63 of page 0", 1024, 0},
        {"8192 bytes fill page 1 only", 8192, 1},
        {"an empty file changes nothing", 0, 2},
        {"4096 bytes into page 2", 4096, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = Tiles(c.size);
        WriteFile(root + "/save/tiles.chr", AsText(file));
        ExpectCleanRun(RunInFrame([&] {
            FillChr();
            krl::CallScript(LoadChrFile, "tiles.chr", c.page);
            // All three pages are compared, so the 8192-byte file must not spill from page 1 into
            // page 2.
            Bytes expected(3 * 4096, BEFORE);
            for (size_t i = 0; i < std::min<size_t>(file.size(), 4096); ++i)
                expected[4096 * c.page + i] = file[i];
            EXPECT_EQ(BufferBytes(g.buffer_chr_nes()), expected);
            // The working copy shows the new bytes: tile 0's top-left pixel of the page.
            const int value = ((expected[4096 * c.page] >> 7) & 1) | (((expected[4096 * c.page + 8] >> 7) & 1) << 1);
            // The pixel's low bit is bit 7 of the tile's byte 0 and its high bit is bit 7 of byte
            // 8. A file from Tiles has 0x00 and 0xF8 there, giving value 2; the empty file leaves
            // 0x5A in both, giving 0. Only the colour's low byte is compared, with the first byte
            // of the copy.
            const krl::Value copies[] = {g.buffer_chr0_rgba(), g.buffer_chr1_rgba(), g.buffer_chr2_rgba()};
            EXPECT_EQ(BufferBytes(copies[c.page])[0], g.rawattrcolors(value).Int() & 0xFF);
        }));
    }
}

// An export brings the working copy into the page first and is always 4096 bytes.
TEST_F(ChrFile, ExportsAreWholePagesOfTheWorkingCopy)
{
    const Bytes page = Tiles(4096);
    WriteFile(root + "/save/in.chr", AsText(page));
    ExpectCleanRun(RunInFrame([] {
        FillChr();
        krl::CallScript(LoadChrFile, "in.chr", 1);
        // The bytes change behind the working copy's back: the export writes the copy's tiles.
        krl::BufferBytes chr = krl::bytes(g.buffer_chr_nes());
        for (int i = 4096; i < 8192; ++i)
            chr[i] = 0;
        krl::CallScript(SaveChrFile, 1, "out.chr");
        krl::CallScript(SaveChrFile, 0, "zero.chr");
        // One past the last page, 2, so no file may appear.
        krl::CallScript(SaveChrFile, 3, "none.chr");
    }));
    EXPECT_EQ(AsBytes(SaveFile("out.chr")), page);
    // Page 0 was never imported, but LoadChrFile rebuilds the working copy of every page, so this
    // copy holds the fill bytes too.
    EXPECT_EQ(AsBytes(SaveFile("zero.chr")), Bytes(4096, BEFORE));
    EXPECT_FALSE(std::filesystem::exists(root + "/save/none.chr"));
}

TEST_F(ChrFile, NoPageOrNoFileChangesNothing)
{
    WriteFile(root + "/save/in.chr", AsText(Tiles(4096)));
    ExpectCleanRun(RunInFrame([] {
        FillChr();
        krl::CallScript(LoadChrFile, "in.chr", 3);
        // Within the range of pages but not a whole number, so it is refused rather than rounded
        // to a page.
        krl::CallScript(LoadChrFile, "in.chr", 0.5);
        // The page is valid here; the missing file alone must stop the import.
        krl::CallScript(LoadChrFile, "missing.chr", 0);
        EXPECT_EQ(BufferBytes(g.buffer_chr_nes()), Bytes(3 * 4096, BEFORE));
    }));
}

}  // namespace
