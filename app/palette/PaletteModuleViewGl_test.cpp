// The palette module's screen read back: the screen preview against the CPU reference's picture of
// the document for every combination of the four mask switches, the missing layer images rebuilt,
// and the swatch, the bars with their markers and the warning where they belong.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "GameNames.h"
#include "chr/Chr.h"
#include "harness/OffscreenGlHarness.h"
#include "harness/PictureDifference_test.h"
#include "oam/Oam.h"
#include "oam/SpriteImagesReference_test.h"
#include "palette/Palette.h"
#include "palette/PaletteColours_test.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Rgba = std::array<int, 4>;
using PaletteModuleViewGl = OffscreenGlHarness;

constexpr int PREVIEW_WIDTH = 256;
constexpr int PREVIEW_HEIGHT = 240;

// A picture read back as RGBA, four bytes a pixel, row by row from the top. Coordinates are not
// checked and must lie inside the picture.
struct Screen {
    Bytes bytes;
    int width;
    Rgba At(int x, int y) const
    {
        // With a width of 256, pixel (3, 2) starts at byte 4 * (2 * 256 + 3) = 2060.
        const size_t at = 4 * static_cast<size_t>(y * width + x);
        return {bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]};
    }
    // Counts the pixels with any alpha, both corners included. It tells drawn from undrawn because
    // untouched pixels of the target stay transparent.
    int Lit(int x1, int y1, int x2, int y2) const
    {
        int lit = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                lit += At(x, y)[3] != 0 ? 1 : 0;
        return lit;
    }
    // Cuts out a w by h block row by row. The result has no gaps between rows, so its width is w,
    // as the expected pictures need.
    Bytes Part(int left, int top, int w, int h) const
    {
        Bytes part;
        for (int y = top; y < top + h; ++y)
            part.insert(part.end(), bytes.begin() + 4 * (y * width + left), bytes.begin() + 4 * (y * width + left + w));
        return part;
    }
};

// A colour value carries no alpha; 255 is added so that it can be compared with what At returns.
Rgba Opaque(const krl::Value& colour)
{
    return {krl::colour_get_red(colour).Int(), krl::colour_get_green(colour).Int(), krl::colour_get_blue(colour).Int(),
        255};
}

Screen DrawnModule()
{
    // The target is as large as the whole window, so positions such as workspace_x address the
    // read back pixels directly.
    const int width = static_cast<int>(g.idewidth()), height = static_cast<int>(g.ideheight());
    return {AppHarness::DrawnBytes(width, height, [] { krl::CallScript(ModulePalDraw); }), width};
}

// Bytes land in 0 to modulo - 1: 256 allows every byte, 64 keeps palette memory within the 64
// system colours.
void Fill(int buffer, std::mt19937& random, int modulo)
{
    krl::BufferBytes bytes = krl::bytes(buffer);
    for (uint8_t& byte : bytes.Span(0, bytes.Size()))
        byte = static_cast<uint8_t>(random() % static_cast<unsigned>(modulo));
}

// Random pages, nametables, palette memory and sprites that never overlap one another (each in its
// own 32 x 28 place), a system palette that tells the colours apart, all images built; the
// reference's colour table is returned.
reference::ColourTable Seed(unsigned seed)
{
    // A fixed seed makes the document repeatable. All fills draw from this one generator, so
    // adding or reordering them changes everything after.
    std::mt19937 random(seed);
    Fill(g.buffer_chr_nes(), random, 256);
    Fill(g.buffer_nam_nes(), random, 256);
    Fill(g.buffer_dat_nes(), random, 64);
    Fill(g.buffer_oam_nes(), random, 256);
    krl::BufferBytes oam = krl::bytes(g.buffer_oam_nes());
    for (int sprite = 0; sprite < 64; ++sprite) {
        // A sprite takes four bytes, with y first and x last; the tile and attribute bytes stay
        // random. Sprite 13 gets y = 28 and x between 160 and 183, so its eight columns end by
        // 190, inside its 32 wide place.
        oam[sprite * 4] = static_cast<uint8_t>(sprite / 8 * 28);
        oam[sprite * 4 + 3] = static_cast<uint8_t>(sprite % 8 * 32 + random() % 24);
    }
    krl::CallScript(SetIndexedColor, 0, static_cast<int>(random() % 64));
    krl::Value system = krl::Value::Array();
    // Red falls by 4 per index, from 255 to 3, so no two of the 64 colours are equal and a wrong
    // index shows up in the comparison.
    for (int colour = 0; colour < 64; ++colour)
        system.SetAt(colour, krl::make_color_rgb(255 - 4 * colour, 3 * colour, (colour * 53) % 256));
    g.set_nespalette(system);
    g.set_bothpalsrgba(krl::CallScript(GetSubpalColors));
    // The tests pass the same banks, 0 for the background and 1 for sprites, to the reference
    // renderer; change them together.
    g.set_bgbank(0);
    g.set_sprbank(1);
    g.set_spr8x16mode(false);
    g.set_spritelimit(0);
    g.set_flickerphase(0);
    // Without scroll or zoom and with a canvas of the preview's size, the whole screen shows. A
    // test that wants another view sets it after Seed.
    g.set_viewx(0);
    g.set_viewy(0);
    g.set_viewz(1);
    g.set_canvaswid(PREVIEW_WIDTH);
    g.set_canvashei(PREVIEW_HEIGHT);
    // With the library open, ModulePalDraw returns before it draws the swatch, bars, warning and
    // preview.
    g.set_librariestoggle(false);
    for (int page = 0; page < 3; ++page)
        krl::CallScript(PrerenderChr, page);
    krl::CallScript(SurfUpdateAll);
    krl::CallScript(SurfacesUpdater);
// The list macro applies this to each of its entries, and only the init script and the shader are
// used. The preview's nametables need their swap shader set up before the first draw.
#define QOR_SET_UP_SWAP_SHADER(init, set, reset, shader, ...) krl::CallScript(init, shader);
    QOR_SWAP_SHADERS(QOR_SET_UP_SWAP_SHADER)
#undef QOR_SET_UP_SWAP_SHADER
    krl::CallScript(PrerenderOAMPicker);
    // Layer 0 holds the sprites behind the background, layer 1 those in front.
    krl::CallScript(PrerenderOAM, 0);
    krl::CallScript(PrerenderOAM, 1);
    return PaletteMemoryColours();
}

// `layer` over `picture` from column `from` on, where the layer has a pixel.
void Over(Bytes& picture, const Bytes& layer, int layerWidth, int from)
{
    for (int y = 0; y < PREVIEW_HEIGHT; ++y) {
        for (int x = from; x < PREVIEW_WIDTH; ++x) {
            // The two pictures can differ in width, so each needs its own index. Pixel (10, 1) is
            // at byte 2088 in a 512 wide layer but at 1064 in the picture.
            const size_t source = 4 * static_cast<size_t>(y * layerWidth + x);
            // Pixels are copied whole, not blended: a layer pixel either replaces the picture's or
            // leaves it alone.
            if (layer[source + 3] != 0)
                std::copy_n(&layer[source], 4, &picture[4 * static_cast<size_t>(y * PREVIEW_WIDTH + x)]);
        }
    }
}

// Builds the expected picture on the CPU in the same painting order as Preview and compares it for
// all 16 switch settings.
TEST_F(PaletteModuleViewGl, ThePreviewShowsTheScreenForEveryMask)
{
    ExpectCleanRun(RunInFrame([] {
        const reference::ColourTable colours = Seed(7);
        // The expected pictures are filled from the reference's colours, the preview from the
        // editor's background colour. If the editor's value did not match palette memory, the
        // masks would fail for a reason unrelated to layering, so the check stops the body here.
        ASSERT_EQ(g.bgcolor(), AppHarness::BufferBytes(g.buffer_dat_nes())[16]);
        const Bytes oam = AppHarness::BufferBytes(g.buffer_oam_nes());
        const Bytes chr = AppHarness::BufferBytes(g.buffer_chr_nes());
        // Bank 1 and the false for 8 x 16 sprites repeat what Seed set.
        const Bytes picker = reference::Picker(oam, chr, 1, false, colours, {1, 1});
        const Bytes back = reference::SpriteLayer(oam, picker, false, 0, 0);
        const Bytes front = reference::SpriteLayer(oam, picker, false, 0, 1);
        const Bytes nametables
            = reference::ColouredNametables(chr, 0, AppHarness::BufferBytes(g.buffer_nam_nes()), colours);
        const int x = static_cast<int>(g.workspace_x()), y = static_cast<int>(g.workspace_y());
        for (int mask = 0; mask < 16; ++mask) {
            // One bit per switch. Mask 6, for example, has the background on, sprites off and the
            // left background column off, so only nametable pixels from column 8 on cover the
            // background colour.
            const bool sprites = (mask & 1) != 0, background = (mask & 2) != 0;
            const bool leftSprites = (mask & 4) != 0, leftBackground = (mask & 8) != 0;
            const std::string name = "preview-" + std::to_string(mask);
            SCOPED_TRACE(name);
            g.set_drawsprites(sprites);
            g.set_drawbg(background);
            g.set_leftcolspr(leftSprites);
            g.set_leftcolbg(leftBackground);

            Bytes expected(4 * PREVIEW_WIDTH * PREVIEW_HEIGHT);
            for (size_t pixel = 0; pixel < expected.size() / 4; ++pixel)
                reference::Put(expected, pixel, colours[0], 255);
            // A layer whose left column is switched off starts at column 8, leaving the first
            // eight columns to whatever lies beneath.
            if (sprites)
                Over(expected, back, PREVIEW_WIDTH, leftSprites ? 0 : 8);
            if (background)
                Over(expected, nametables, 512, leftBackground ? 0 : 8);
            if (sprites)
                Over(expected, front, PREVIEW_WIDTH, leftSprites ? 0 : 8);
            EXPECT_EQ(reference::PictureDifference(
                          name, DrawnModule().Part(x, y, PREVIEW_WIDTH, PREVIEW_HEIGHT), expected, PREVIEW_WIDTH),
                "");
        }
    }));
}

TEST_F(PaletteModuleViewGl, ZoomedAndScrolledTheLayersStayTogether)
{
    ExpectCleanRun(RunInFrame([] {
        const reference::ColourTable colours = Seed(11);
        g.set_drawsprites(true);
        g.set_drawbg(true);
        g.set_leftcolspr(true);
        g.set_leftcolbg(true);
        // The scroll is in zoomed pixels: 64, 32 at zoom 2 is image pixel 32, 16 for every layer.
        g.set_viewx(64);
        g.set_viewy(32);
        g.set_viewz(2);
        // The canvas is measured in zoomed pixels too, so it doubles with the zoom and the preview
        // shows a quarter of the screen.
        g.set_canvaswid(2 * PREVIEW_WIDTH);
        g.set_canvashei(2 * PREVIEW_HEIGHT);
        const Bytes oam = AppHarness::BufferBytes(g.buffer_oam_nes());
        const Bytes chr = AppHarness::BufferBytes(g.buffer_chr_nes());
        const Bytes picker = reference::Picker(oam, chr, 1, false, colours, {1, 1});
        const Bytes layers[] = {reference::SpriteLayer(oam, picker, false, 0, 0),
            reference::ColouredNametables(chr, 0, AppHarness::BufferBytes(g.buffer_nam_nes()), colours),
            reference::SpriteLayer(oam, picker, false, 0, 1)};
        // Same order as layers; the nametable picture is 512 wide because two nametables stand
        // side by side.
        const int widths[] = {PREVIEW_WIDTH, 512, PREVIEW_WIDTH};
        Bytes expected(4 * PREVIEW_WIDTH * PREVIEW_HEIGHT);
        for (int y = 0; y < PREVIEW_HEIGHT; ++y) {
            for (int x = 0; x < PREVIEW_WIDTH; ++x) {
                const size_t pixel = static_cast<size_t>(y * PREVIEW_WIDTH + x);
                reference::Put(expected, pixel, colours[0], 255);
                // Back to front, so a later layer overwrites an earlier one.
                for (int layer = 0; layer < 3; ++layer) {
                    // Halving with integer division repeats each image pixel over a 2 x 2 block.
                    // Preview pixel (101, 51) reads image pixel (32 + 50, 16 + 25) = (82, 41). The
                    // furthest read is (159, 135), inside all three layers.
                    const size_t source = 4 * static_cast<size_t>((16 + y / 2) * widths[layer] + 32 + x / 2);
                    if (layers[layer][source + 3] != 0)
                        std::copy_n(&layers[layer][source], 4, &expected[4 * pixel]);
                }
            }
        }
        EXPECT_EQ(reference::PictureDifference("preview-zoomed",
                      DrawnModule().Part(static_cast<int>(g.workspace_x()), static_cast<int>(g.workspace_y()),
                          PREVIEW_WIDTH, PREVIEW_HEIGHT),
                      expected, PREVIEW_WIDTH),
            "");
    }));
}

TEST_F(PaletteModuleViewGl, MissingLayerImagesAreRebuiltForALaterFrame)
{
    ExpectCleanRun(RunInFrame([] {
        const reference::ColourTable colours = Seed(8);
        g.set_drawsprites(true);
        g.set_drawbg(true);
        g.set_leftcolspr(true);
        g.set_leftcolbg(true);
        // The front sprite layer is left in place, so the frame still has something to draw over
        // the background colour.
        krl::CallScript(SurfaceFree, g.fournamssurf());
        krl::CallScript(SurfaceFree, g.backsurf());
        // Cleared first, so that finding it set afterwards proves the draw raised it.
        g.set_surfneedsupdate(2, false);
        const Screen screen = DrawnModule();
        // The two losses are handled differently: the nametables are only flagged, while the back
        // sprite layer already exists again when the draw returns.
        EXPECT_TRUE(g.surfneedsupdate(2).Truthy());
        EXPECT_TRUE(krl::surface_exists(g.backsurf()).Truthy());
        // No shader may stay active, whichever branch the draw took.
        EXPECT_EQ(krl::shader_current().Int(), -1);
        // Only the front sprites over the background colour in this frame.
        const Bytes oam = AppHarness::BufferBytes(g.buffer_oam_nes());
        const Bytes picker
            = reference::Picker(oam, AppHarness::BufferBytes(g.buffer_chr_nes()), 1, false, colours, {1, 1});
        Bytes expected(4 * PREVIEW_WIDTH * PREVIEW_HEIGHT);
        for (size_t pixel = 0; pixel < expected.size() / 4; ++pixel)
            reference::Put(expected, pixel, colours[0], 255);
        Over(expected, reference::SpriteLayer(oam, picker, false, 0, 1), PREVIEW_WIDTH, 0);
        EXPECT_EQ(reference::PictureDifference("preview-rebuilt",
                      screen.Part(static_cast<int>(g.workspace_x()), static_cast<int>(g.workspace_y()), PREVIEW_WIDTH,
                          PREVIEW_HEIGHT),
                      expected, PREVIEW_WIDTH),
            "");
    }));
}

TEST_F(PaletteModuleViewGl, TheBarsMarkTheSelectedColoursChannels)
{
    ExpectCleanRun(RunInFrame([] {
        Seed(9);
        const int top = static_cast<int>(g.workspace_y());
        const int w = static_cast<int>(g.rgb_bar_w());
        // Expected rows are top + 255 minus the channel on the 0 to 255 scale, fractions dropped:
        // hue 0.3 gives 76.5 and so row 255 - 76, saturation 0.5 gives 127.5 and row 128, red 100
        // gives row 155.
        struct Case {
            double hue, saturation, red;
            int hueRow, saturationRow, redRow;
        } cases[] = {{1, 0.5, 255, top, top + 128, top}, {0, 1, 0, top + 255, top, top + 255},
            {0.3, 0.2, 100, top + 255 - 76, top + 255 - 51, top + 155}};
        const Rgba white{255, 255, 255, 255};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.hue);
            // The channels are set directly, without bringing the two colour models into
            // agreement. That is enough because each marker reads only its own channel.
            g.set_syspal_hue(c.hue);
            g.set_syspal_saturation(c.saturation);
            g.set_syspal_value(1);
            g.set_syspal_red(c.red);
            // Zero sends green's marker to the bottom, away from the top row where the bar's
            // colour is sampled below.
            g.set_syspal_green(0);
            const Screen screen = DrawnModule();
            // The column just left of a bar is covered by the marker alone, so white there gives
            // the marker's row.
            EXPECT_EQ(screen.At(static_cast<int>(g.rgb_bar_H_l()) - 1, c.hueRow), white);
            EXPECT_EQ(screen.At(static_cast<int>(g.rgb_bar_S_l()) - 1, c.saturationRow), white);
            EXPECT_EQ(screen.At(static_cast<int>(g.rgb_bar_R_l()) - 1, c.redRow), white);
            // The hue bar starts one row above the others; every bar ends 255 rows below the top.
            const int hx = static_cast<int>(g.rgb_bar_H_l()) + w / 2, sx = static_cast<int>(g.rgb_bar_S_l()) + w / 2;
            EXPECT_NE(screen.At(hx, top - 1)[3], 0);
            EXPECT_EQ(screen.At(sx, top - 1)[3], 0);
            EXPECT_NE(screen.At(sx, top + 255)[3], 0);
            // Green's bar and label in half green.
            const int gx = static_cast<int>(g.rgb_bar_G_l()) + w / 2;
            const Rgba green = screen.At(gx, top);
            EXPECT_EQ(green[0], 0);
            // The gradient is interpolated, so the top row may be off by one from the pure end
            // colour.
            EXPECT_NEAR(green[1], 128, 1);
            EXPECT_EQ(green[2], 0);
        }
    }));
}

TEST_F(PaletteModuleViewGl, TheSwatchAndTheWarningStandWhereTheyBelong)
{
    ExpectCleanRun(RunInFrame([] {
        Seed(10);
        const int top = static_cast<int>(g.workspace_y()), x = static_cast<int>(g.middle_area_x());
        // The first and last of the 64 system colours.
        for (int selected : {0x00, 0x3F}) {
            g.set_syspal_selected(selected);
            const Screen screen = DrawnModule();
            EXPECT_EQ(screen.At(x + 5, top + 5), Opaque(g.nespalette(selected)));
            // The swatch is 184 pixels wide and high: offset 183 is its last pixel and 184 the
            // first one outside.
            EXPECT_EQ(screen.At(x + 183, top + 183), Opaque(g.nespalette(selected)));
            EXPECT_NE(screen.At(x + 184, top + 5), Opaque(g.nespalette(selected)));
            // The hex index in the middle of the swatch.
            int text = 0;
            // Scans 29 x 13 pixels round the centre, 184 / 2 = 92. Any pixel unlike the swatch's
            // colour counts as text, so neither the font's shapes nor its colour matter.
            for (int dy = -6; dy <= 6; ++dy)
                for (int dx = -14; dx <= 14; ++dx)
                    text += screen.At(x + 92 + dx, top + 92 + dy) != Opaque(g.nespalette(selected)) ? 1 : 0;
            EXPECT_GT(text, 0) << selected;
            // The warning's first line is empty, the second holds "- STOP -" around x 388.
            EXPECT_EQ(screen.Lit(340, std::max(225, top + 184), 436, 234), 0);
            // Lines are 10 rows apart from 225, so the second fills rows 235 to 244 and the third
            // 245 to 254. The third is longer and gets a wider box.
            EXPECT_GT(screen.Lit(360, 235, 416, 244), 0);
            EXPECT_GT(screen.Lit(300, 245, 476, 254), 0);
        }
    }));
}

}  // namespace
