// What the GPU draws for the CHR pages, read back from SDL's offscreen OpenGL device and compared with
// the tests' CPU reference picture: the 8x16 arrangement and its way back, an edit across the two
// orders, the colour fill in both orders, and tiles and pairs blitted with their flip bits.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "chr/Chr.h"
#include "chr/kernels/Arrangement.h"
#include "harness/OffscreenGlHarness.h"
#include "harness/PictureDifference_test.h"
#include "harness/ReferencePicture_test.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Four bytes per pixel, 65,536 in all; red is byte 0 and alpha byte 3.
constexpr int IMAGE_BYTES = 128 * 128 * 4;
// 256 tiles of 16 bytes each.
constexpr int PAGE_BYTES = 4096;

using ChrGl = OffscreenGlHarness;

int Copy(int page) { return g.get(qor::ChrForms(page).copy); }
int Flat(int page) { return g.get(qor::ChrForms(page).flat); }
int Arranged(int page) { return g.get(qor::ChrForms(page).arranged); }

// Random raw pages, converted into the working copies, with the surfaces rebuilt from them.
std::vector<Bytes> SeedPages(unsigned seed)
{
    // A fixed seed gives the same pages on every run, so a failing pixel can be reproduced.
    std::mt19937 random(seed);
    krl::BufferBytes chr = krl::bytes(g.buffer_chr_nes());
    std::vector<Bytes> pages(3, Bytes(PAGE_BYTES));
    for (int page = 0; page < 3; ++page) {
        for (int at = 0; at < PAGE_BYTES; ++at) {
            pages[static_cast<size_t>(page)][static_cast<size_t>(at)] = static_cast<uint8_t>(random());
            chr[page * PAGE_BYTES + at] = pages[static_cast<size_t>(page)][static_cast<size_t>(at)];
        }
        // Converts the raw bytes just written, so it has to follow the inner loop; the surfaces
        // are rebuilt only after all three pages are converted.
        krl::CallScript(PrerenderChr, page);
    }
    krl::CallScript(SurfUpdateAll);
    krl::CallScript(SurfacesUpdater);
    return pages;
}

void StartEditing(int module, bool pairs, int page)
{
    // The module and the sprite mode together decide which order is edited: module 3 with pairs
    // uses the 8x16 arrangement, module 1 keeps the 8x8 order even with pairs on.
    g.set_currentmodule(module);
    g.set_spr8x16mode(pairs);
    g.set_active_chr(page);
}

TEST_F(ChrGl, TheArrangementShowsThePagesSpritesAndComesBackByteForByte)
{
    ExpectCleanRun(RunInFrame([] {
        StartEditing(3, true, 0);
        const std::vector<Bytes> pages = SeedPages(11);
        for (int page = 0; page < 3; ++page) {
            SCOPED_TRACE(page);
            EXPECT_EQ(reference::PictureDifference("arranged-page-" + std::to_string(page),
                          AppHarness::PagePictureBytes(Arranged(page)),
                          reference::Greys(reference::PageOfPairs(pages[page])), 128),
                "");
            // The same surface is checked a second time, against the CPU kernel run on the working
            // copy. The first check starts from the raw bytes, so an error shared by the copy and
            // the kernel would still show there.
            Bytes arranged(IMAGE_BYTES);
            const Bytes copy = AppHarness::BufferBytes(Copy(page));
            qor::chr::Arrange8x16Image(copy, arranged);
            EXPECT_EQ(reference::PictureDifference("arranged-copy-" + std::to_string(page),
                          AppHarness::PagePictureBytes(Arranged(page)), arranged, 128),
                "");
            // There and back: the copy was saved before this, so any pixel that is moved wrongly
            // or changed by blending on either way shows up as a byte difference.
            krl::CallScript(Render8x16Chr, page);
            krl::CallScript(DeRender8x16Chr, page);
            EXPECT_EQ(AppHarness::BufferBytes(Copy(page)), copy);
            EXPECT_EQ(reference::PictureDifference(
                          "page-" + std::to_string(page), AppHarness::PagePictureBytes(Flat(page)), copy, 128),
                "");
        }
    }));
}

TEST_F(ChrGl, AMissing8x8SurfaceIsMadeAndFullyDrawnFromTheArrangement)
{
    ExpectCleanRun(RunInFrame([] {
        StartEditing(3, true, 1);
        const std::vector<Bytes> pages = SeedPages(12);
        // Only the 8x8 surface is lost. The arrangement still holds the page, and the script has
        // to make the missing surface before it can draw the tiles back into it.
        krl::CallScript(SurfaceFree, Flat(1));
        krl::CallScript(DeRender8x16Chr, 1);
        EXPECT_EQ(reference::PictureDifference("made-page", AppHarness::PagePictureBytes(Flat(1)),
                      reference::Greys(reference::Page(pages[1])), 128),
            "");
        EXPECT_EQ(AppHarness::BufferBytes(Copy(1)), reference::Greys(reference::Page(pages[1])));
    }));
}

TEST_F(ChrGl, AStrokeAcrossAPairChangesItsTwoTiles)
{
    ExpectCleanRun(RunInFrame([] {
        StartEditing(3, true, 0);
        const std::vector<Bytes> pages = SeedPages(13);
        // With pairs on in module 3 the target is the arrangement, so the coordinates below are in
        // 8x16 order.
        krl::CallScript(SetCHRSurf);
        krl::draw_set_colour(0xB4B4B4);
        // Column 3 of the arrangement, across its rows 0 and 1: tiles 6 and 7.
        krl::draw_rectangle(27, 4, 27, 11, false);
        krl::surface_reset_target();
        // The stroke travels in two steps: ChangedCHR brings the surface back into the working
        // copy, then ChrRenderToRaw turns that copy into raw bytes. Without the second step the
        // comparison below would read the seeded bytes.
        krl::CallScript(ChangedCHR);
        krl::CallScript(ChrRenderToRaw, 0);
        const Bytes raw = AppHarness::BufferBytes(g.buffer_chr_nes());
        // Arrangement column 3 spans x 24 to 31 and holds pair 3, tiles 2 * 3 = 6 above and 7
        // below. The stroke at x 27 covers y 4 to 7 in tile 6 and y 8 to 11 in tile 7.
        for (int tile = 0; tile < 256; ++tile) {
            const bool same
                = std::equal(raw.begin() + tile * 16, raw.begin() + tile * 16 + 16, pages[0].begin() + tile * 16);
            // Checks both directions: the two tiles must differ and the other 254 must keep all 16
            // bytes. A struck tile could stay equal only if its four pixels already had value 3,
            // which the fixed seed settles once for all runs.
            EXPECT_EQ(same, tile != 6 && tile != 7) << tile;
        }
    }));
}

// A stroke on page 0 in `module`, a rectangle of `grey`.
void Stroke(int module, int grey, double left, double top)
{
    StartEditing(module, true, 0);
    // Must follow StartEditing, since the module chosen there decides whether the stroke lands on
    // the 8x8 page or on the arrangement.
    krl::CallScript(SetCHRSurf);
    krl::draw_set_colour(grey);
    // The corners are inclusive, so left + 7 makes the rectangle eight pixels wide: 0 to 7 is
    // exactly one tile.
    krl::draw_rectangle(left, top, left + 7, top + 7, false);
    krl::surface_reset_target();
    krl::CallScript(ChangedCHR);
}

// Both edits are in the working copy: the first fills tile 0, the second tile 255.
void ExpectBothEdits()
{
    // Both places read the same in either order. Tile 0 is the first cell, and the cell at (120,
    // 120) is the lower half of pair 127, which is tile 255. The working copy therefore needs no
    // translation, whichever module drew.
    const krl::BufferBytes copy = krl::bytes(Copy(0));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(copy[(y * 128 + x) * 4], 180) << x << "," << y;
            EXPECT_EQ(copy[((120 + y) * 128 + 120 + x) * 4], 100) << x << "," << y;
        }
    }
}

TEST_F(ChrGl, AnEditInTheNametableModuleSurvivesTheNextStrokeIn8x16Order)
{
    // With the surfaces update between the two edits.
    ExpectCleanRun(Run([](int frame) {
        // The first edit goes to the 8x8 surface, because module 1 does not use the arrangement.
        if (frame == 1) {
            StartEditing(1, true, 0);
            SeedPages(14);
            g.set_bgbank(0);
            Stroke(1, 0xB4B4B4, 0, 0);
        }
        if (frame == 2) {
            // Brings the arrangement up to date with the first edit. If it stayed stale, copying
            // it back after the second stroke would overwrite tile 0 with its old pixels.
            krl::CallScript(SurfacesUpdater);
            Stroke(3, 0x646464, 120, 120);
            ExpectBothEdits();
        }
        // Asks for one more frame after the first and ends the run after the second.
        return frame < 2;
    }));
    // And within one step, before any update.
    ExpectCleanRun(RunInFrame([] {
        StartEditing(1, true, 0);
        SeedPages(15);
        g.set_bgbank(0);
        Stroke(1, 0xB4B4B4, 0, 0);
        // No updater runs in between here, so choosing the target has to notice by itself that the
        // arrangement is out of date and redraw it before the stroke.
        Stroke(3, 0x646464, 120, 120);
        ExpectBothEdits();
    }));
}

TEST_F(ChrGl, TheColourFillFillsTheSelectedCellsInEitherOrder)
{
    ExpectCleanRun(RunInFrame([] {
        struct Case {
            const char* name;
            bool pairs;
            int left, up, right, down;     // a tile selection
            std::vector<int> tiles;        // the tiles it fills
        };
        // Edges count 8-pixel cells, right and down exclusive. In the third case cells (0, 2) and
        // (1, 2) are the upper halves of pairs 16 and 17, so tiles 32 and 34 are filled, while 33
        // and 35 below them must stay.
        const Case cases[] = {
            {"8x8 order, tiles 2 and 3", false, 2, 0, 4, 1, {2, 3}},
            {"8x16 order, the cells of pair 1", true, 1, 0, 2, 2, {2, 3}},
            {"8x16 order, a row of two pairs' tops", true, 0, 2, 2, 3, {32, 34}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            StartEditing(3, c.pairs, 0);
            // Seeded again for each case, since the fill before it changed the page.
            const std::vector<Bytes> pages = SeedPages(15);
            g.set_chrpixelselection(krl::Value::Array({-1}));
            // Marks a tile selection as present; the cells to fill come from the four edges set
            // below.
            g.set_chrtileselection(krl::Value::Array({0, 0}));
            g.set_chrsell(c.left);
            g.set_chrselu(c.up);
            g.set_chrselr(c.right);
            g.set_chrseld(c.down);
            // Index 6 is expected to draw value 2, its remainder after division by four, which is
            // grey 100.
            g.set_activecolindex(6);
            krl::CallScript(FillCHR);
            const reference::Values before = reference::Page(pages[0]);
            const krl::BufferBytes copy = krl::bytes(Copy(0));
            // The working copy is in 8x8 order in both modes, so the tile follows from the
            // position alone: tile 34 begins at (16, 16). Pixels outside the listed tiles must
            // keep their seeded grey.
            for (int y = 0; y < 128; ++y) {
                for (int x = 0; x < 128; ++x) {
                    const int tile = (y / 8) * 16 + x / 8;
                    const bool filled = std::find(c.tiles.begin(), c.tiles.end(), tile) != c.tiles.end();
                    const int levels[] = {0, 50, 100, 180};
                    ASSERT_EQ(copy[(y * 128 + x) * 4], filled ? 100 : levels[before.At(x, y)]) << x << "," << y;
                }
            }
        }
        // Nothing selected: the whole page.
        StartEditing(3, false, 2);
        SeedPages(16);
        g.set_chrpixelselection(krl::Value::Array({-1}));
        g.set_chrtileselection(krl::Value::Array({-1}));
        g.set_activecolindex(1);
        krl::CallScript(FillCHR);
        EXPECT_EQ(AppHarness::BufferBytes(Copy(2)), reference::Greys({128, 128, std::vector<int>(128 * 128, 1)}));
    }));
}

TEST_F(ChrGl, TilesAndPairsAreBlittedWithTheirFlips)
{
    ExpectCleanRun(RunInFrame([] {
        StartEditing(2, true, 0);
        const std::vector<Bytes> pages = SeedPages(17);
        const int target = krl::CallScript(SurfaceCreate, 128, 128).Int();
        struct Case {
            bool tall;
            int page;
            int tile;
            int attributes;
        };
        // 0x40 mirrors left to right, 0x80 top to bottom and 0xC0 both ways; 0x23 has neither bit
        // set and must draw unflipped. Tall cases include even and odd tiles, because the lowest
        // bit picks the page.
        const Case cases[] = {{false, 1, 255, 0}, {false, 0, 17, 0x40}, {false, 2, 17, 0x80}, {false, 0, 5, 0xC0},
            {false, 0, 5, 0x23}, {true, 0, 32, 0}, {true, 1, 107, 0}, {true, 0, 6, 0x80}, {true, 1, 9, 0xC0}};
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.tall << " " << c.tile << " " << c.attributes);
            krl::surface_set_target(target);
            // Cleared to full transparency, so a pixel drawn outside the cell can be told by its
            // alpha.
            krl::draw_clear_alpha(0, 0);
            if (c.tall)
                krl::CallScript(Draw_tile_pixels_8x16, c.tile, 16, 24, c.attributes, 0);
            else
                krl::CallScript(Draw_tile_pixels, c.page, c.tile, 16, 24, c.attributes, 0);
            krl::surface_reset_target();
            const Bytes drawn = AppHarness::PagePictureBytes(target);
            // The tall script gets no page argument: tile 32 comes from page 0 and tile 107 from
            // page 1. The case's `page` is not used for it.
            const int page = c.tall ? c.tile % 2 : c.page;
            // This picture is only as wide as the sprite, hence the row step of 8 against 128 on
            // the target.
            const Bytes expected
                = reference::Greys(reference::Sprite(pages[static_cast<size_t>(page)], c.tile, c.attributes, c.tall));
            const int height = c.tall ? 16 : 8;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < 8; ++x)
                    for (int channel = 0; channel < 4; ++channel)
                        ASSERT_EQ(drawn[((24 + y) * 128 + 16 + x) * 4 + channel], expected[(y * 8 + x) * 4 + channel])
                            << x << "," << y;
            // Nothing outside the cell.
            EXPECT_EQ(drawn[(23 * 128 + 16) * 4 + 3], 0);
            // The first row below the sprite: 32 for a tile, 40 for a pair.
            EXPECT_EQ(drawn[((24 + height) * 128 + 16) * 4 + 3], 0);
            EXPECT_EQ(drawn[(24 * 128 + 24) * 4 + 3], 0);
        }
        // An alpha of 0.8 draws at 80 %.
        krl::surface_set_target(target);
        // Opaque black adds nothing to the blend, so the result is the grey times the alpha: value
        // 3 gives 0.8 * 180 = 144.
        krl::draw_clear_alpha(0, 1);
        krl::CallScript(Draw_tile_pixels, 0, 0, 0, 0, 0, 0, 0.8);
        krl::surface_reset_target();
        const Bytes drawn = AppHarness::PagePictureBytes(target);
        const int levels[] = {0, 50, 100, 180};
        const int level = levels[reference::Page(pages[0]).At(0, 0)];
        // The margin allows for rounding to whole bytes in the blend.
        EXPECT_NEAR(drawn[0], 0.8 * level, 1.5);
    }));
}

}  // namespace
