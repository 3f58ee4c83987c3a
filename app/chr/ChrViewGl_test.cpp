// The CHR view and its previews as the GPU draws them, read back from SDL's offscreen OpenGL device
// and held against the CPU reference's page in the palette memory's colours: the zoomed and
// scrolled view, the sprite half's sub-palette, a lost surface, and the faded previews.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "GameNames.h"
#include "chr/Chr.h"
#include "base/Commands.h"
#include "harness/OffscreenGlHarness.h"
#include "harness/PictureDifference_test.h"
#include "harness/ReferencePicture_test.h"
#include "oam/SpriteImagesReference_test.h"
#include "palette/Palette.h"
#include "palette/PaletteColours_test.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using Bytes = std::vector<uint8_t>;
using ChrViewGl = OffscreenGlHarness;

constexpr int PAGE_BYTES = 4096;

// Random pages and palette memory, a system palette whose colours tell their numbers apart, the
// CHR module's state and the surfaces rebuilt. With `blocks`, every 2 x 2 block of a page is one
// value, so a half-size picture shows it whole. The reference's colour table is returned.
reference::ColourTable Seed(unsigned seed, bool blocks)
{
    std::mt19937 random(seed);
    krl::BufferBytes chr = krl::bytes(g.buffer_chr_nes());
    for (int at = 0; at < 3 * PAGE_BYTES; ++at) {
        uint8_t byte = static_cast<uint8_t>(random());
        if (blocks) {
            // Pixel pairs in a row share their bits; odd rows repeat the even row above.
            const int row = at % 8;
            byte = (row % 2 == 1) ? chr[at - 1] : static_cast<uint8_t>(((byte & 0x55) << 1) | (byte & 0x55));
        }
        chr[at] = byte;
    }
    krl::BufferBytes memory = krl::bytes(g.buffer_dat_nes());
    for (int entry = 0; entry < 32; ++entry)
        memory[entry] = static_cast<uint8_t>(random() % 64);
    krl::Value system = krl::Value::Array();
    for (int colour = 0; colour < 64; ++colour)
        system.SetAt(colour, krl::make_color_rgb(255 - 4 * colour, 3 * colour, (colour * 53) % 256));
    g.set_nespalette(system);
    g.set_bothpalsrgba(krl::CallScript(GetSubpalColors));
    g.set_currentmodule(3);
    g.set_spr8x16mode(false);
    for (int page = 0; page < 3; ++page)
        krl::CallScript(PrerenderChr, page);
    krl::CallScript(SurfUpdateAll);
    krl::CallScript(SurfacesUpdater);
    return PaletteMemoryColours();
}

reference::Values PageValues(int page)
{
    const Bytes chr = AppHarness::BufferBytes(g.buffer_chr_nes());
    return reference::Page(std::span(chr).subspan(static_cast<size_t>(page * PAGE_BYTES), PAGE_BYTES));
}

// The drawing runs on a cleared target as large as the view's far corner; the square of `side` at
// (x, y) is read back.
template <typename Draw>
Bytes DrawnSquare(double x, double y, int side, Draw draw)
{
    const int width = static_cast<int>(x) + side, height = static_cast<int>(y) + side;
    const Bytes all = AppHarness::DrawnBytes(width, height, draw);
    Bytes square;
    for (int row = 0; row < side; ++row) {
        const auto start = all.begin() + ((static_cast<int>(y) + row) * width + static_cast<int>(x)) * 4;
        square.insert(square.end(), start, start + side * 4);
    }
    return square;
}

// The view's picture: screen pixel (sx, sy) shows page pixel (scroll + s) / zoom.
Bytes ExpectedView(const reference::Values& page, const reference::ColourTable& colours, int subpalette, int side,
    int zoom, int scrollX, int scrollY)
{
    reference::Values shown{side, side, std::vector<int>(static_cast<size_t>(side * side))};
    for (int sy = 0; sy < side; ++sy)
        for (int sx = 0; sx < side; ++sx)
            shown.pixels[static_cast<size_t>(sy * side + sx)] = page.At((scrollX + sx) / zoom, (scrollY + sy) / zoom);
    return reference::Coloured(shown, colours, subpalette);
}

void ShowView(int page, int zoom, int scrollX, int scrollY, int colour, int subpalette)
{
    g.set_active_chr(page);
    g.set_viewchrz(zoom);
    g.set_viewchrx(scrollX);
    g.set_viewchry(scrollY);
    g.set_activecolindex(colour);
    g.set_subpal(subpalette);
    g.set_librariestoggle(false);
}

TEST_F(ChrViewGl, TheViewShowsTheZoomedAndScrolledPageInTheDrawingColoursSubpalette)
{
    ExpectCleanRun(RunInFrame([] {
        const reference::ColourTable colours = Seed(3, false);
        const int side = g.canvaswid();
        const struct {
            const char* name;
            int page, zoom, scrollX, scrollY, colour, subpalette, expectedSubpalette;
        } cases[] = {
            {"zoom 4 scrolled (64, 32)", 0, 4, 64, 32, 15, 3, 3},
            {"a sprite colour: the sprite sub-palette", 1, 2, 0, 0, 16, 1, 5},
            {"any other page value shows page 2", 2, 8, 256, 512, 2, 0, 0},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            ShowView(c.page, c.zoom, c.scrollX, c.scrollY, c.colour, c.subpalette);
            const Bytes shown
                = DrawnSquare(g.middle_area_x(), g.workspace_y(), side, [] { krl::CallScript(DrawContentChr); });
            EXPECT_EQ(
                reference::PictureDifference(std::string("chr-view-") + std::to_string(c.page), shown,
                    ExpectedView(PageValues(c.page), colours, c.expectedSubpalette, side, c.zoom, c.scrollX, c.scrollY),
                    side),
                "");
            EXPECT_EQ(krl::shader_current().Int(), -1);
        }
    }));
}

TEST_F(ChrViewGl, ALostSurfaceShowsTheBackdropAloneAndAsksForItsRebuild)
{
    ExpectCleanRun(RunInFrame([] {
        Seed(4, false);
        g.set_spr8x16mode(true);
        ShowView(1, 4, 0, 0, 0, 0);
        krl::CallScript(SurfaceFree, g.get(qor::ChrForms(1).arranged));
        for (int flag = 0; flag < g.surfneedsupdate().ArrayLength(); ++flag)
            g.set_surfneedsupdate(flag, false);
        const int side = g.canvaswid();
        const Bytes shown
            = DrawnSquare(g.middle_area_x(), g.workspace_y(), side, [] { krl::CallScript(DrawContentChr); });
        const krl::Value backdrop = g.nespalette(g.bgcolor());
        const Bytes expected = reference::Coloured(reference::Values{side, side, std::vector<int>(side * side, 0)},
            {reference::Rgb{static_cast<uint8_t>(krl::colour_get_red(backdrop).Int()),
                static_cast<uint8_t>(krl::colour_get_green(backdrop).Int()),
                static_cast<uint8_t>(krl::colour_get_blue(backdrop).Int())}},
            0);
        EXPECT_EQ(reference::PictureDifference("chr-view-lost", shown, expected, side), "");
        for (int flag = 0; flag < g.surfneedsupdate().ArrayLength(); ++flag)
            EXPECT_EQ(g.surfneedsupdate()[flag].Truthy(), flag == 1 || flag == 9) << flag;
        EXPECT_EQ(krl::shader_current().Int(), -1);
    }));
}

// Each channel of `shown` within `tolerance` of `expected`, alpha left out; "" when all are.
std::string NearDifference(const Bytes& shown, const Bytes& expected, int tolerance)
{
    for (size_t at = 0; at < shown.size(); ++at) {
        if (at % 4 != 3 && std::abs(shown[at] - expected[at]) > tolerance)
            return "pixel " + std::to_string(at / 4) + " channel " + std::to_string(at % 4) + ": "
                + std::to_string(shown[at]) + " for " + std::to_string(expected[at]);
    }
    return "";
}

TEST_F(ChrViewGl, TheEditedPagesPreviewIsOpaqueAndTheOthersFaded)
{
    ExpectCleanRun(RunInFrame([] {
        const reference::ColourTable colours = Seed(5, true);
        g.set_mmc5mode(true);
        ShowView(1, 2, 0, 0, 6, 2);
        const krl::Value backdrop = g.nespalette(g.bgcolor());
        const std::array<double, 3> back = {krl::colour_get_red(backdrop).Real(),
            krl::colour_get_green(backdrop).Real(), krl::colour_get_blue(backdrop).Real()};
        const double left = g.chr_chr0()[0].Real(), top = g.chr_chr0()[1].Real();
        // Rows past the last preview's image hold its label: the square read stops above them.
        const int side = static_cast<int>(g.chr_chr2()[3].Real() - top) - 1;
        const Bytes shown = DrawnSquare(left, top, side, [] { krl::CallScript(ModuleChrDraw); });
        for (int page = 0; page < 3; ++page) {
            SCOPED_TRACE(page);
            const reference::Values values = PageValues(page);
            const int offset = static_cast<int>(g.get(page == 0      ? QorController::Var::chr_chr0
                                                         : page == 1 ? QorController::Var::chr_chr1
                                                                     : QorController::Var::chr_chr2)[1]
                                                    .Real()
                - top);
            Bytes preview, expected;
            // The image's rows but its last, which the label's first row shares.
            for (int y = 0; y < 63; ++y) {
                for (int x = 0; x < 64; ++x) {
                    const auto at = shown.begin() + ((offset + y) * side + x) * 4;
                    preview.insert(preview.end(), at, at + 4);
                    const reference::Rgb colour = colours[static_cast<size_t>(4 * 2 + values.At(2 * x, 2 * y))];
                    const std::array<double, 3> front
                        = {static_cast<double>(colour.red), static_cast<double>(colour.green), colour.blue * 1.0};
                    for (size_t channel = 0; channel < 3; ++channel) {
                        // Faded: the backdrop twice, then the page, each at alpha 0.1 over what lies below.
                        double blended = back[channel] * 0.1;
                        blended = back[channel] * 0.1 + blended * 0.9;
                        blended = front[channel] * 0.1 + blended * 0.9;
                        expected.push_back(static_cast<uint8_t>(std::lround(page == 1 ? front[channel] : blended)));
                    }
                    expected.push_back(255);
                }
            }
            // Each of the three layers is stored in the target's 8 bits with the GPU's own rounding of
            // the alpha, which moves a faded channel by up to 3; an opaque or a twice as faint preview
            // lies far outside that.
            EXPECT_EQ(NearDifference(preview, expected, page == 1 ? 0 : 3), "");
        }
    }));
}

TEST_F(ChrViewGl, EachPreviewsLabelShowsUnderItsImage)
{
    ExpectCleanRun(RunInFrame([] {
        Seed(7, true);
        g.set_mmc5mode(true);
        for (int edited = 0; edited < 3; ++edited) {
            SCOPED_TRACE(edited);
            ShowView(edited, 2, 0, 0, 6, 2);
            const double left = g.chr_chr0()[0].Real(), top = g.chr_chr0()[1].Real();
            const int side = static_cast<int>(g.chr_chr2()[3].Real() - top) + 16;
            const Bytes shown = DrawnSquare(left, top, side, [] { krl::CallScript(ModuleChrDraw); });
            for (const krl::Value& r : std::array<krl::Value, 3>{g.chr_chr0(), g.chr_chr1(), g.chr_chr2()}) {
                // The eight rows past the image's last one, across its width: the label's white.
                const int below = static_cast<int>(r[3].Real() - top);
                int white = 0;
                for (int y = below; y < below + 8; ++y) {
                    for (int x = 0; x < 64; ++x) {
                        const auto at = shown.begin() + (y * side + x) * 4;
                        white += at[0] == 255 && at[1] == 255 && at[2] == 255;
                    }
                }
                EXPECT_GT(white, 0) << "label of the preview at " << r[1].Real();
            }
        }
    }));
}

TEST_F(ChrViewGl, ALostPreviewShowsItsBackdropAndItsPageOnceRebuilt)
{
    ExpectCleanRun(RunInFrame([] {
        const reference::ColourTable colours = Seed(6, true);
        g.set_spr8x16mode(true);
        ShowView(0, 2, 0, 0, 1, 1);
        krl::CallScript(SurfaceFree, g.get(qor::ChrForms(0).arranged));
        for (int flag = 0; flag < g.surfneedsupdate().ArrayLength(); ++flag)
            g.set_surfneedsupdate(flag, false);
        const auto preview = [] { krl::CallScript(DrawChrViz, 0, 10, 10, 0.25); };
        const Bytes lost = DrawnSquare(10, 10, 64, preview);
        for (int flag = 0; flag < g.surfneedsupdate().ArrayLength(); ++flag)
            EXPECT_EQ(g.surfneedsupdate()[flag].Truthy(), flag == 0 || flag == 8) << flag;
        const krl::Value backdrop = g.nespalette(g.bgcolor());
        for (size_t at = 0; at < lost.size(); at += 4)
            ASSERT_EQ(lost[at], krl::colour_get_red(backdrop).Int()) << at / 4;

        krl::CallScript(SurfacesUpdater);
        const Bytes chr = AppHarness::BufferBytes(g.buffer_chr_nes());
        const reference::Values pairs = reference::PageOfPairs(std::span(chr).subspan(0, PAGE_BYTES));
        reference::Values half{64, 64, std::vector<int>(64 * 64)};
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                half.pixels[static_cast<size_t>(y * 64 + x)] = pairs.At(2 * x, 2 * y);
        EXPECT_EQ(reference::PictureDifference("chr-preview-rebuilt", DrawnSquare(10, 10, 64, preview),
                      reference::Coloured(half, colours, 1), 64),
            "");
    }));
}

TEST_F(ChrViewGl, TheModuleRunsItsDrawnFramesWithTheFreeTilesAndTheKeyOverlayOn)
{
    ExpectCleanRun(Run([](int frame) {
        if (frame == 1) {
            krl::CallScript(BtScrModuleChr);
            krl::CallScript(BtScrFreeTiles);
            g.set_mmc5mode(true);
            g.set_chrtileselection(0, 17);
            g.set_chrtileselection(1, 35);
        }
        if (frame == 3) {
            krl::CallScript(BtScrChrMappingToggle);
            g.set_activetool(11);
            g.set_tbltile(5);
        }
        if (frame == 5) {
            EXPECT_EQ(krl::instance_number(qor::object::obj_chr).Int(), 1);
        }
        return frame < 5;
    }));
}

}  // namespace
