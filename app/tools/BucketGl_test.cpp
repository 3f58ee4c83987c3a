// What the GPU holds after bucket fills and swaps, read back from SDL's offscreen OpenGL device and
// compared with the tests' CPU reference picture of the new bytes: the fill and the swap in the 8x16
// arrangement, and a nametable fill that a later edit made in 8x16 order keeps.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "GameNames.h"
#include "chr/Chr.h"
#include "harness/OffscreenGlHarness.h"
#include "harness/PictureDifference_test.h"
#include "harness/ReferencePicture_test.h"
#include "nametable/Nametable.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using Bytes = std::vector<uint8_t>;
using BucketGl = OffscreenGlHarness;

constexpr int PAGE_BYTES = 4096;

// Page 0 made of random bytes, its working copy and surfaces rebuilt from them.
Bytes SeedPage(unsigned seed)
{
    std::mt19937 random(seed);
    krl::BufferBytes chr = krl::bytes(g.buffer_chr_nes());
    Bytes page(PAGE_BYTES);
    for (int at = 0; at < PAGE_BYTES; ++at)
        chr[at] = page[static_cast<size_t>(at)] = static_cast<uint8_t>(random());
    krl::CallScript(PrerenderChr, 0);
    krl::CallScript(SurfUpdateAll);
    krl::CallScript(SurfacesUpdater);
    return page;
}

Bytes RawPage()
{
    krl::CallScript(ChrRenderToRaw, 0);
    const Bytes chr = AppHarness::BufferBytes(g.buffer_chr_nes());
    return Bytes(chr.begin(), chr.begin() + PAGE_BYTES);
}

// The OAM module in 8x16 order, a press on view pixel (x, y) of page 0 with colour index `colour`.
void PressIn8x16(int x, int y, int colour)
{
    g.set_currentmodule(2);
    g.set_spr8x16mode(true);
    g.set_active_chr(0);
    g.set_drawwhere(3);
    g.set_chrpixelx(x);
    g.set_chrpixely(y);
    g.set_activecolindex(colour);
}

TEST_F(BucketGl, FillAndSwapIn8x16OrderReachTheArrangementAndTheBytes)
{
    ExpectCleanRun(RunInFrame([] {
        PressIn8x16(5, 9, 2);
        reference::Values expected = reference::PageOfPairs(SeedPage(3));
        const int clicked = expected.pixels[9 * 128 + 5];
        const int painted = clicked == 2 ? 1 : 2;
        g.set_activecolindex(painted);
        for (int& value : expected.pixels)
            value = value == clicked ? painted : value;
        krl::instance_create_depth(0, 0, 0, qor::object::obj_bucketchr);
        krl::CallScript(SurfacesUpdater);
        EXPECT_EQ(reference::Greys(reference::PageOfPairs(RawPage())), reference::Greys(expected));
        EXPECT_EQ(reference::PictureDifference(
                      "filled-pairs", AppHarness::PagePictureBytes(g.chr08x16surf()), reference::Greys(expected), 128),
            "");

        g.set_activecolindex(3);
        for (int& value : expected.pixels)
            value = value == painted ? 3 : value == 3 ? painted : value;
        krl::instance_create_depth(0, 0, 0, qor::object::obj_swapchr);
        krl::CallScript(SurfacesUpdater);
        EXPECT_EQ(reference::Greys(reference::PageOfPairs(RawPage())), reference::Greys(expected));
        EXPECT_EQ(reference::PictureDifference(
                      "swapped-pairs", AppHarness::PagePictureBytes(g.chr08x16surf()), reference::Greys(expected), 128),
            "");
        EXPECT_EQ(reference::PictureDifference("swapped-page", AppHarness::PagePictureBytes(g.chr0surf()),
                      reference::Greys(reference::Page(RawPage())), 128),
            "");
    }));
}

// A nametable fill with 8x16 sprites on, then an edit made in 8x16 order that draws nothing: the
// arrangement it copies back was rebuilt with the fill, so the fill stays.
TEST_F(BucketGl, ANametableFillSurvivesTheNextEditIn8x16Order)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_spr8x16mode(true);
        const Bytes before = SeedPage(5);
        g.set_currentmodule(2);  // the arrangement drawn once before the fill
        krl::CallScript(Set8x16SurfTarget, 0);
        krl::surface_reset_target();
        g.set_currentmodule(1);
        g.set_drawwhere(1);
        g.set_bgbank(0);
        g.set_active_chr(0);
        g.set_active_nam(0);
        g.set_nampixelx(0);
        g.set_nampixely(0);
        g.set_namtile(krl::CallScript(GetNamTile, 0, 0, false).Int());
        g.set_drawattrtoggle(false);
        g.set_drawpixeltoggle(true);
        for (int entry = 0; entry < 4; ++entry)
            krl::CallScript(SetIndexedColor, entry, 0x10 * entry + 1);
        const int shown = krl::CallScript(GetNamTilePixelColor, 0, 0, 0, g.namtile()).Int() % 4;
        g.set_activecolindex(shown == 3 ? 2 : 3);
        krl::instance_create_depth(0, 0, 0, qor::object::obj_bucketnam);
        const Bytes filled = RawPage();
        EXPECT_NE(filled, before);
        krl::CallScript(SurfacesUpdater);
        g.set_currentmodule(2);
        krl::CallScript(SetCHRSurf);
        krl::surface_reset_target();
        krl::CallScript(ChangedCHR);
        EXPECT_EQ(RawPage(), filled);
    }));
}

}  // namespace
