// The OAM module's views as the GPU draws them, read back from SDL's offscreen OpenGL device: the
// screen view against the test tree's NES render of the document at zoom 1, zoomed and scrolled,
// and without the background; the sprite memory view's picker rows laid out as two lines of 32
// cells, the caption only in 8x8 mode.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "GameNames.h"
#include "chr/Chr.h"
#include "base/Commands.h"
#include "emulator/ScreenReference.h"
#include "harness/OffscreenGlHarness.h"
#include "harness/PictureDifference_test.h"
#include "oam/Oam.h"
#include "oam/OamViewPicture_test.h"
#include "oam/SpriteImagesReference_test.h"
#include "palette/Palette.h"
#include "palette/PaletteColours_test.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using oam_test::Bytes;
using oam_test::Crop;
using oam_test::TARGET_H;
using oam_test::TARGET_W;
using OamViewGl = OffscreenGlHarness;

constexpr int VIEW_W = 256;

// CHR pages without value 0 and every sprite on screen: the picker is opaque, so the view shows it
// unblended.
reference::ColourTable SeedOpaqueSprites(unsigned seed, bool tall)
{
    std::mt19937 random(seed);
    krl::BufferBytes chr = krl::bytes(g.buffer_chr_nes());
    for (size_t i = 0; i < chr.Size(); i += 16)
        for (size_t b = 0; b < 8; ++b)
            chr[i + b] = 0xFF;  // the low plane set everywhere: values 1 or 3
    krl::BufferBytes oam = krl::bytes(g.buffer_oam_nes());
    for (size_t i = 0; i < oam.Size(); ++i)
        oam[i] = static_cast<uint8_t>(i % 4 == 0 ? random() % 200 : random() % 256);
    krl::Value system = krl::Value::Array();
    for (int colour = 0; colour < 64; ++colour)
        system.SetAt(colour, krl::make_color_rgb(4 * colour, 255 - 3 * colour, (colour * 37) % 256));
    g.set_nespalette(system);
    g.set_bothpalsrgba(krl::CallScript(GetSubpalColors));
    g.set_spr8x16mode(tall);
    for (int page = 0; page < 3; ++page)
        krl::CallScript(PrerenderChr, page);
    krl::CallScript(SurfUpdateAll);
    krl::CallScript(SurfacesUpdater);
    return PaletteMemoryColours();
}

TEST_F(OamViewGl, TheMemoryViewLaysThePickerRowsOutAsTwoLinesAndCaptionsOnlyFlatSprites)
{
    ExpectCleanRun(RunInFrame([&] {
        krl::CallScript(BtScrModuleOam);
        for (const bool tall : {false, true}) {
            const std::string name = tall ? "memory-view-8x16" : "memory-view-8x8";
            SCOPED_TRACE(name);
            const reference::ColourTable colours = SeedOpaqueSprites(tall ? 2 : 1, tall);
            const int h = tall ? 16 : 8;
            const int x = static_cast<int>(g.oamp_x()), y = static_cast<int>(g.palette_y());
            ASSERT_LE(x + VIEW_W, TARGET_W);
            ASSERT_LE(y + 2 * h + 12, TARGET_H);
            const Bytes shown = oam_test::DrawnBy(ModuleOamDraw);

            const Bytes oam = AppHarness::BufferBytes(g.buffer_oam_nes());
            const Bytes chr = AppHarness::BufferBytes(g.buffer_chr_nes());
            const Bytes picker = reference::Picker(oam, chr, g.sprbank(), tall, colours, {});
            Bytes expected;
            for (int line = 0; line < 2 * h; ++line)
                for (int k = 0; k < 4; ++k) {
                    // Picker row 4 * (line / h) + k, pixel line line % h.
                    const int source = (4 * (line / h) + k) * h + line % h;
                    const auto row = picker.begin() + static_cast<ptrdiff_t>(source) * 64 * 4;
                    expected.insert(expected.end(), row, row + 64 * 4);
                }
            EXPECT_EQ(
                reference::PictureDifference(name, Crop(shown, TARGET_W, x, y, VIEW_W, 2 * h), expected, VIEW_W), "");
            // The caption's band under the view, left clear of everything else.
            const Bytes band = Crop(shown, TARGET_W, x, y + 2 * h + 2, VIEW_W, 8);
            bool differs = false;
            for (size_t i = 3; i < band.size(); i += 4)
                differs |= band[i] != 0;
            EXPECT_EQ(differs, !tall);
        }
    }));
}

struct ScreenCase {
    const char* name;
    unsigned seed;
    bool tall;
    int bgbank, sprbank;
    bool background;
    int zoom;
    int left, top;  // the scroll in NES pixels
};

bool Behind(const Bytes& oam, int sprite) { return (oam[static_cast<size_t>(sprite * 4 + 2)] & 0x20) != 0; }
bool Touch(const Bytes& oam, int a, int b, int height)
{
    const auto at = [&oam](int sprite, int field) { return int{oam[static_cast<size_t>(sprite * 4 + field)]}; };
    return std::abs(at(a, 3) - at(b, 3)) < 8 && std::abs(at(a, 0) - at(b, 0)) < height;
}

// A random document whose sprites crowd some lines past eight, stand at Y 232-255 and X 249-255,
// and never lay a sprite behind the background over one in front (where the editor draws the front
// layer over the back one and the NES lets the lower index win): a behind sprite touching a front
// one is moved to the front until none is left.
Bytes SeedScreen(const ScreenCase& c)
{
    std::mt19937 random(c.seed);
    krl::BufferBytes chr = krl::bytes(g.buffer_chr_nes()), palette = krl::bytes(g.buffer_dat_nes()),
                     nametables = krl::bytes(g.buffer_nam_nes());
    for (krl::BufferBytes* bytes : {&chr, &nametables})
        for (uint8_t& byte : bytes->Span(0, bytes->Size()))
            byte = static_cast<uint8_t>(random());
    for (int entry = 0; entry < 32; ++entry)
        palette[entry] = static_cast<uint8_t>(random() % 64);
    palette[16] = palette[0];
    const int height = c.tall ? 16 : 8;
    Bytes oam(256);
    for (int sprite = 0; sprite < 64; ++sprite) {
        uint8_t* entry = &oam[static_cast<size_t>(sprite * 4)];
        entry[0] = static_cast<uint8_t>(sprite % 3 == 0 ? 60 + random() % 6
                : sprite % 7 == 1                       ? 232 + random() % 24
                                                        : random());
        entry[1] = static_cast<uint8_t>(random());
        entry[2] = static_cast<uint8_t>(random());
        entry[3] = static_cast<uint8_t>(sprite % 5 == 2 ? 249 + random() % 7 : random());
    }
    for (bool moved = true; moved;) {
        moved = false;
        for (int a = 0; a < 64; ++a)
            for (int b = 0; b < 64; ++b)
                if (Behind(oam, a) && !Behind(oam, b) && Touch(oam, a, b, height)) {
                    oam[static_cast<size_t>(a * 4 + 2)] &= 0xDF;
                    moved = true;
                }
    }
    std::copy(oam.begin(), oam.end(), krl::bytes(g.buffer_oam_nes()).Span(0, 256).begin());
    krl::Value system = krl::Value::Array();
    for (int colour = 0; colour < 64; ++colour)
        system.SetAt(colour, krl::make_color_rgb(4 * colour, 255 - 3 * colour, (colour * 37) % 256));
    g.set_nespalette(system);
    g.set_bgcolor(palette[0]);
    g.set_bothpalsrgba(krl::CallScript(GetSubpalColors));
    g.set_spr8x16mode(c.tall);
    g.set_bgbank(c.bgbank);
    g.set_sprbank(c.sprbank);
    g.set_spritelimit(8);
    g.set_flickermode(0);
    g.set_drawbg(c.background);
    // Ignored by the view; on, they let the NES render show every column of both.
    g.set_drawsprites(true);
    g.set_leftcolbg(true);
    g.set_leftcolspr(true);
    g.set_active_nam(0);
    g.set_viewz(c.zoom);
    g.set_viewx(c.left * c.zoom);
    g.set_viewy(c.top * c.zoom);
    g.set_selectedsprites(krl::Value::Array());
    AppHarness::RebuildPictures();
    return oam;
}

// The seed takes the paths the case is about: a line of more than eight, a sprite cut by the right
// edge, one parked at the bottom, and sprites left behind the background.
void ExpectTheSeedReachesTheEdges(const Bytes& oam, bool tall)
{
    const int height = tall ? 16 : 8;
    int crowded = 0, behind = 0, right = 0, bottom = 0;
    for (int line = 1; line < 240; ++line) {
        int on = 0;
        for (int sprite = 0; sprite < 64; ++sprite) {
            const int top = oam[static_cast<size_t>(sprite * 4)] + 1;
            on += line >= top && line < top + height ? 1 : 0;
        }
        crowded = std::max(crowded, on);
    }
    for (int sprite = 0; sprite < 64; ++sprite) {
        const int y = oam[static_cast<size_t>(sprite * 4)], x = oam[static_cast<size_t>(sprite * 4 + 3)];
        behind += Behind(oam, sprite) && y < 239 ? 1 : 0;
        right += x >= 249 && y < 239 ? 1 : 0;
        bottom += y >= 239 ? 1 : 0;
    }
    EXPECT_GT(crowded, 8);
    EXPECT_GT(behind, 3);
    EXPECT_GT(right, 0);
    EXPECT_GT(bottom, 0);
}

// The NES picture of the document: nametable 0 unscrolled, the registers as the case sets them.
Bytes NesPicture(const Bytes& oam, bool background)
{
    const Bytes palette = AppHarness::BufferBytes(g.buffer_dat_nes());
    const Bytes nametables = AppHarness::BufferBytes(g.buffer_nam_nes());
    const Bytes chr = AppHarness::BufferBytes(g.buffer_chr_nes());
    const int ctrl = (g.sprbank() << 3) | (g.bgbank() << 4) | (g.spr8x16mode() ? 0x20 : 0);
    const int mask = 0x02 | 0x04 | 0x10 | (background ? 0x08 : 0);
    const std::vector<int> indices = emulator::ScreenIndices({ctrl, mask, 0, 0, std::span(palette).first(32),
        std::span(nametables).first(2048), std::span(chr).first(8192), oam});
    Bytes picture(indices.size() * 4);
    for (size_t pixel = 0; pixel < indices.size(); ++pixel) {
        const krl::Value colour = g.nespalette(indices[pixel]);
        picture[pixel * 4] = static_cast<uint8_t>(krl::colour_get_red(colour).Int());
        picture[pixel * 4 + 1] = static_cast<uint8_t>(krl::colour_get_green(colour).Int());
        picture[pixel * 4 + 2] = static_cast<uint8_t>(krl::colour_get_blue(colour).Int());
        picture[pixel * 4 + 3] = 255;
    }
    return picture;
}

// The canvas shows the NES picture from (left, top), each pixel `zoom` times over.
Bytes Scaled(const Bytes& picture, int zoom, int left, int top, int width, int height)
{
    Bytes out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto from = picture.begin() + ((top + y / zoom) * 256 + left + x / zoom) * 4;
            out.insert(out.end(), from, from + 4);
        }
    return out;
}

TEST_F(OamViewGl, TheScreenViewShowsTheNesPictureOfTheDocument)
{
    const ScreenCase cases[] = {
        {"screen-8x8", 1, false, 0, 1, true, 1, 0, 0},
        {"screen-8x16", 2, true, 1, 0, true, 1, 0, 0},
        {"screen-8x8-banks-swapped", 3, false, 1, 0, true, 1, 0, 0},
        {"screen-zoom-2-scrolled", 4, false, 0, 1, true, 2, 48, 40},
        {"screen-8x16-zoom-2-scrolled", 5, true, 0, 1, true, 2, 100, 90},
        {"screen-no-background", 6, false, 0, 1, false, 1, 0, 0},
        {"screen-8x16-no-background", 7, true, 1, 1, false, 1, 0, 0},
    };
    ExpectCleanRun(RunInFrame([&] {
        krl::CallScript(BtScrModuleOam);
        const int x = static_cast<int>(g.workspace_x()), y = static_cast<int>(g.workspace_y());
        const int width = g.canvaswid(), height = g.canvashei();
        ASSERT_GE(width, 256);
        ASSERT_GE(height, 240);
        for (const ScreenCase& c : cases) {
            SCOPED_TRACE(c.name);
            const Bytes oam = SeedScreen(c);
            ExpectTheSeedReachesTheEdges(oam, c.tall);
            const Bytes shown = Crop(oam_test::DrawnBy(ModuleOamDraw), TARGET_W, x, y, 256, 240);
            EXPECT_EQ(reference::PictureDifference(
                          c.name, shown, Scaled(NesPicture(oam, c.background), c.zoom, c.left, c.top, 256, 240), 256),
                "");
        }
    }));
}

}  // namespace
