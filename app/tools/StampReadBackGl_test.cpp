// What the GPU shows after each paste and cut, read back from SDL's offscreen OpenGL device: the CHR
// page's picture and the four-nametable picture equal the CPU reference of the bytes the edit left,
// and the edit changed those bytes.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "chr/Chr.h"
#include "base/Commands.h"
#include "harness/OffscreenGlHarness.h"
#include "harness/PictureDifference_test.h"
#include "harness/ReferencePicture_test.h"
#include "nametable/Nametable.h"
#include "nametable/NesReference_test.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "tools/StampSelections_test.h"
#include "document/Tools.h"
#include "tools/kernels/ToolTable.h"

namespace {

using namespace stamp_test;
using Bytes = std::vector<uint8_t>;
using StampReadBack = OffscreenGlHarness;

// One page is 256 tiles of 16 bytes; RawChr's buffer is longer, so the reference takes only this
// much of it.
constexpr int PAGE_BYTES = 4096;
constexpr int ON_NAMETABLE = 1;
constexpr int ON_CHR = 3;

// Random CHR pages and nametables, page 0 shown on both views, nothing selected, the pictures made.
void Seed(unsigned seed)
{
    // The same seed gives the same bytes on each run, so a failing edit can be repeated.
    std::mt19937 random(seed);
    AppHarness::Randomise(random, {g.buffer_chr_nes(), g.buffer_nam_nes()});
    g.set_active_chr(0);
    g.set_bgbank(0);
    g.set_active_nam(0);
    g.set_spr8x16mode(false);
    g.set_supertiling(false);
    g.set_drawpixeltoggle(true);
    g.set_drawattrtoggle(true);
    // Index 9 is value 1 of sub-palette 2, the palette a pixel paste through the nametable writes
    // into the attributes.
    g.set_activecolindex(4 * 2 + 1);
    krl::CallScript(PrerenderChr, 0);
    krl::CallScript(PrerenderChr, 1);
    ClearSelections();
    krl::CallScript(SurfUpdateAll);
    krl::CallScript(SurfacesUpdater);
}

Bytes RawChr()
{
    // The conversion has to come before the read, as pastes change the page's rendered form and
    // not these raw bytes directly.
    krl::CallScript(ChrRenderToRaw, 0);
    return AppHarness::BufferBytes(g.buffer_chr_nes());
}

Bytes Nametables() { return AppHarness::BufferBytes(g.buffer_nam_nes()); }

// Both views against the reference of the bytes now held; empty when they match.
std::string ViewsDifference(const std::string& name)
{
    // Edits only mark surfaces as out of date, so they are redrawn here before being read.
    krl::CallScript(SurfacesUpdater);
    const Bytes chr = RawChr(), nametables = Nametables();
    const std::span<const uint8_t> page(chr.data(), PAGE_BYTES);
    // Each part is empty on a match, so the joined text is empty only when all three pictures
    // match. The four nametables stand two by two: 512 x 480 pixels, and 64 x 60 cells for the
    // attributes.
    return reference::PictureDifference(
               name + "-page", AppHarness::PagePictureBytes(g.chr0surf()), reference::Greys(reference::Page(page)), 128)
        + reference::PictureDifference(name + "-nametables", AppHarness::SurfaceBytes(g.fournamssurf(), 512, 480),
            reference::FourNametables(chr, 0, nametables), 512)
        + reference::PictureDifference(name + "-attributes", AppHarness::SurfaceBytes(g.namattrsurf(), 64, 60),
            reference::AttributeOverlay(nametables), 64);
}

// Sets the state that StampPaste reads when its first argument is false, without moving a mouse.
void PointAtNametable(int x, int y, int tool)
{
    g.set_activetool(tool);
    g.set_drawwhere(ON_NAMETABLE);
    g.set_nampixelx(x);
    g.set_nampixely(y);
}

struct Edit {
    const char* name;
    std::function<void()> run;
};

TEST_F(StampReadBack, EachPasteAndCutShowsItsNewBytesOnBothViews)
{
    // Seed leaves the tool, the context and the canvas alone, so each edit sets those it relies
    // on.
    const Edit edits[] = {
        {"tiles pasted at the CHR selection",
            [] {
                // The corners come in reverse: tile 34 is column 2, row 2 and tile 17 is column 1,
                // row 1, a 2 x 2 block.
                SelectChrTiles(34, 17);
                krl::CallScript(StampCopy);
                SelectChrTiles(5, 5);
                krl::CallScript(StampPasteCommand);
            }},
        {"pixels pasted at the CHR selection",
            [] {
                SelectChrPixels(20, 3, 9, 14);
                krl::CallScript(StampCopy);
                // Pixel (13, 5) is off the 8-pixel grid, so the paste crosses tile borders.
                SelectChrPixels(13, 5, 13, 5);
                krl::CallScript(StampPaste);
            }},
        {"a nametable copy pasted onto the CHR page",
            [] {
                SelectNamTiles(30, 2, 31, 4);
                krl::CallScript(StampCopy);
                // Tile 15 is the last column of the page, so the second column of the
                // two-tile-wide copy falls past the right edge.
                SelectChrTiles(15, 15);
                krl::CallScript(StampPasteCommand);
            }},
        {"tile ids pasted at the pointer on the nametable",
            [] {
                SelectNamTiles(3, 4, 6, 5);
                krl::CallScript(StampCopy);
                // This is cell (29, 28). The copy is four cells wide, so its last column would be
                // 32, one past the nametable's edge.
                PointAtNametable(8 * 29 + 3, 8 * 28 + 1, qor::tool::TILE);
                krl::CallScript(StampPaste, false);
            }},
        {"nametable pixels pasted through the tiles the cells show",
            [] {
                g.set_lastcontextselection(qor::context::NAMETABLE);
                g.set_activetool(qor::tool::SELECT);
                const int corners[4] = {5, 7, 30, 19};
                for (int i = 0; i < 4; ++i)
                    g.set_nampixelselection(i, corners[i]);
                krl::CallScript(StampCopy);
                // With the select tool StampPaste takes its pixel branch; the tile tool would
                // write tile ids instead.
                PointAtNametable(61, 83, qor::tool::SELECT);
                krl::CallScript(StampPaste, false);
            }},
        {"CHR pixels cut",
            [] {
                SelectChrPixels(3, 60, 40, 70);
                krl::CallScript(GetSelectedPixelStats);
                g.set_drawwhere(ON_CHR);
                krl::CallScript(StampCopy, true);
            }},
        {"nametable tiles cut",
            [] {
                // Column 7 and row 9 are odd, so the cut starts in the middle of a 2 x 2 attribute
                // area.
                SelectNamTiles(7, 9, 10, 13);
                g.set_drawwhere(ON_NAMETABLE);
                krl::CallScript(StampCopy, true);
            }},
    };
    static const Edit* s_edits = edits;
    static size_t s_count = std::size(edits);
    ExpectCleanRun(RunInFrame([] {
        for (size_t i = 0; i < s_count; ++i) {
            const Edit& edit = s_edits[i];
            SCOPED_TRACE(edit.name);
            Seed(static_cast<unsigned>(i + 1));
            const Bytes chr = RawChr(), nametables = Nametables();
            edit.run();
            // An edit that did nothing would still pass the picture comparison. Either buffer may
            // differ, since tile pastes change the nametable and pixel pastes the CHR page.
            EXPECT_TRUE(RawChr() != chr || Nametables() != nametables) << "nothing changed";
            EXPECT_EQ(ViewsDifference("stamp-" + std::to_string(i)), "");
        }
    }));
}

}  // namespace
