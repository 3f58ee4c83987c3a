// The clipboard import drawn for real: a picture in the colours palette entries 0-3 show comes back
// as those entries' pixel values, whatever order its colours first appear in.

#include <gtest/gtest.h>

#include <array>

#include "Pixels.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "chr/Chr.h"
#include "document/Tools.h"
#include "palette/Palette.h"
#include "tools/SorvexStandInFixtures.h"
#include "tools/StampSelections_test.h"

namespace {

using ClipboardImportGl = WithTheStandInDrawn;

using Rgb = std::array<uint8_t, 3>;

Rgb EntryColour(int entry)
{
    const krl::Value colour = g.nespalette(krl::CallScript(GetIndexedColor, entry).Int());
    return {static_cast<uint8_t>(krl::colour_get_red(colour).Int()),
        static_cast<uint8_t>(krl::colour_get_green(colour).Int()),
        static_cast<uint8_t>(krl::colour_get_blue(colour).Int())};
}

TEST_F(ClipboardImportGl, APictureInThePalettesColoursKeepsItsEntries)
{
    const std::string path = clipboard;
    ExpectCleanRun(RunInFrame([path] {
        // Black, red, green and white: four colours apart.
        const std::array<int, 4> numbers = {0x0F, 0x16, 0x2A, 0x30};
        std::array<Rgb, 4> entries;
        for (int entry = 0; entry < 4; ++entry) {
            krl::CallScript(SetIndexedColor, entry, numbers[static_cast<size_t>(entry)]);
            entries[static_cast<size_t>(entry)] = EntryColour(entry);
        }
        // Entry 3's colour first, so the order of first appearance would give it value 0.
        const std::array<size_t, 4> order = {3, 0, 1, 2};
        sorvex::Image picture{4, 1, {}};
        for (size_t entry : order)
            picture.rgba.insert(picture.rgba.end(), {entries[entry][0], entries[entry][1], entries[entry][2], 255});
        std::vector<uint8_t> png;
        ASSERT_TRUE(sorvex::EncodePng(picture, png));
        WriteFile(path, std::string(png.begin(), png.end()));

        ASSERT_TRUE(krl::is_array(krl::CallScript(StampPasteExternal, true, false)).Truthy());
        const krl::Value buffer = krl::CallScript(BufferCreate, 4 * 4, buffer_fast, 1);
        krl::buffer_get_surface(buffer, g.stampBitmapSurf(), 0);
        const std::vector<uint8_t> stamp = BufferBytes(buffer);
        krl::CallScript(BufferDelete, buffer);
        const std::array<double, 4> greys
            = {double(g.rawattr0()), double(g.rawattr1()), double(g.rawattr2()), double(g.rawattr3())};
        ASSERT_EQ(stamp.size(), 16u);
        for (size_t i = 0; i < order.size(); ++i) {
            EXPECT_EQ(stamp[i * 4], greys[order[i]]) << "pixel " << i;
            EXPECT_EQ(stamp[i * 4 + 3], 255) << "pixel " << i;
        }
    }));
}

// Ctrl+Shift+V on a fresh start: nothing was ever copied inside the editor, yet the clipboard's
// picture lands on the page's top-left tile.
TEST_F(ClipboardImportGl, AnImportPastesWithoutAnEarlierCopy)
{
    const std::string path = clipboard;
    ExpectCleanRun(RunInFrame([path] {
        ASSERT_EQ(g.stampCopyW(), 0);
        stamp_test::ClearSelections();
        g.set_active_chr(0);
        krl::buffer_fill(g.buffer_chr_nes(), 0, buffer_u8, 0, 4096);
        krl::CallScript(PrerenderChr, 0);
        const Rgb white = EntryColour(3);
        sorvex::Image picture{8, 8, {}};
        for (int i = 0; i < 64; ++i)
            picture.rgba.insert(picture.rgba.end(), {white[0], white[1], white[2], 255});
        std::vector<uint8_t> png;
        ASSERT_TRUE(sorvex::EncodePng(picture, png));
        WriteFile(path, std::string(png.begin(), png.end()));

        krl::CallScript(StampPasteCommandExternal);
        krl::CallScript(ChrRenderToRaw, 0);
        const std::vector<uint8_t> page = BufferBytes(g.buffer_chr_nes());
        // Pixel value 3 in every pixel of tile 0: both bit planes all set.
        for (size_t i = 0; i < 16; ++i)
            EXPECT_EQ(page[i], 0xFF) << "byte " << i;
        EXPECT_EQ(page[16], 0) << "tile 1 untouched";
    }));
}

}  // namespace
