// The panel images and the system palette image read back from the GL surfaces: cells in their
// entries' colours, gaps and the two right columns empty, one pixel per system colour.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

#include "harness/OffscreenGlHarness.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using Bytes = std::vector<uint8_t>;
using PalettePanelGl = OffscreenGlHarness;
using Rgba = std::array<int, 4>;

// The sprite drawn at (0, 0) of a cleared surface of its size, read back.
Bytes SpriteBytes(double sprite, int width, int height)
{
    const krl::Value target = krl::CallScript(SurfaceCreate, width, height);
    krl::surface_set_target(target);
    krl::draw_clear_alpha(0, 0);
    krl::draw_sprite(sprite, 0, 0, 0);
    krl::surface_reset_target();
    const krl::Value pixels = krl::CallScript(BufferCreate, width * height * 4, buffer_fast, 1);
    krl::buffer_get_surface(pixels, target, 0);
    const Bytes bytes = AppHarness::BufferBytes(pixels);
    krl::CallScript(BufferDelete, pixels);
    krl::CallScript(SurfaceFree, target);
    return bytes;
}

Rgba At(const Bytes& bytes, int width, int x, int y)
{
    const size_t at = 4 * static_cast<size_t>(y * width + x);
    return {bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]};
}

Rgba Entry(int entry)
{
    const int colour = krl::CallScript(GetIndexedColor, entry).Int();
    const krl::Value rgb = g.nespalette(colour);
    return {krl::colour_get_red(rgb).Int(), krl::colour_get_green(rgb).Int(), krl::colour_get_blue(rgb).Int(), 255};
}

void DistinctPalette()
{
    for (int entry = 31; entry >= 0; --entry)
        krl::CallScript(SetIndexedColor, entry, (entry * 7 + 3) % 64);
}

TEST_F(PalettePanelGl, PanelCellsFillTheirEntriesAndLeaveGapsEmpty)
{
    ExpectCleanRun(RunInFrame([] {
        DistinctPalette();
        krl::CallScript(PalInit);
        const Bytes both = SpriteBytes(g.palspriteboth(), 240, 32);
        const Bytes sprites = SpriteBytes(g.palspritesp(), 240, 32);
        const Bytes background = SpriteBytes(g.palspritebg(), 240, 32);
        // Entry 21 in the lower row of both halves, the whole height of the sprite half; away from
        // its label's digits.
        EXPECT_EQ(At(both, 240, 89, 17), Entry(21));
        EXPECT_EQ(At(both, 240, 103, 31), Entry(21));
        EXPECT_EQ(At(both, 240, 103, 15), Entry(5));
        EXPECT_EQ(At(sprites, 240, 89, 1), Entry(21));
        EXPECT_EQ(At(sprites, 240, 103, 31), Entry(21));
        EXPECT_EQ(At(background, 240, 103, 31), Entry(5));
        for (const Bytes* image : {&both, &sprites, &background}) {
            EXPECT_EQ(At(*image, 240, 0, 0), Entry(0));
            EXPECT_EQ(At(*image, 240, 29, 31), Entry(0));
            for (int y : {0, 31})
                for (int x : {30, 36, 82, 88, 134, 186, 238, 239})
                    EXPECT_EQ(At(*image, 240, x, y)[3], 0) << x << "," << y;
        }
    }));
}

TEST_F(PalettePanelGl, TheSystemPaletteImageHoldsOnePixelPerColour)
{
    ExpectCleanRun(RunInFrame([] {
        krl::CallScript(PalInit);
        const Bytes grid = SpriteBytes(g.nespalsprite(), 16, 4);
        for (int colour : {0x00, 0x0D, 0x30, 0x3F}) {
            const krl::Value rgb = g.nespalette(colour);
            const Rgba expected{
                krl::colour_get_red(rgb).Int(), krl::colour_get_green(rgb).Int(), krl::colour_get_blue(rgb).Int(), 255};
            EXPECT_EQ(At(grid, 16, colour % 16, colour / 16), expected) << colour;
        }
    }));
}

struct Box {
    int left = 1000, top = 1000, right = -1, bottom = -1;
    int dark = 0, bright = 0;  // label pixels in the two text colours
};

// The pixels of the cell (corners inclusive) that are not its fill: where its label lies and in
// which text colours.
Box LabelIn(const Bytes& image, int x1, int y1, int x2, int y2, const Rgba& fill)
{
    const krl::Value darkText = g.c_darkesttext(), brightText = g.c_brightesttext();
    const Rgba dark{krl::colour_get_red(darkText).Int(), krl::colour_get_green(darkText).Int(),
        krl::colour_get_blue(darkText).Int(), 255};
    const Rgba bright{krl::colour_get_red(brightText).Int(), krl::colour_get_green(brightText).Int(),
        krl::colour_get_blue(brightText).Int(), 255};
    Box box;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            const Rgba pixel = At(image, 240, x, y);
            if (pixel == fill)
                continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y),
                box.dark + (pixel == dark ? 1 : 0), box.bright + (pixel == bright ? 1 : 0)};
        }
    }
    return box;
}

TEST_F(PalettePanelGl, LabelsSitInTheirCellsInTheColourThatReadsOnThem)
{
    ExpectCleanRun(RunInFrame([] {
        // Colour of entry 1, label dark.
        const std::pair<int, bool> cases[]
            = {{0x30, true}, {0x2D, true}, {0x3D, true}, {0x2E, false}, {0x1A, false}, {0x0F, false}, {0x3E, false}};
        for (auto [colour, dark] : cases) {
            SCOPED_TRACE(colour);
            DistinctPalette();
            krl::CallScript(SetIndexedColor, 1, colour);
            krl::CallScript(PalInit);
            const Bytes both = SpriteBytes(g.palspriteboth(), 240, 32);
            const Box label = LabelIn(both, 37, 0, 51, 15, Entry(1));
            EXPECT_GT(dark ? label.dark : label.bright, 0);
            EXPECT_EQ(dark ? label.bright : label.dark, 0);
            EXPECT_GE(label.left, 41);
            EXPECT_GE(label.top, 4);
        }

        DistinctPalette();
        krl::CallScript(PalInit);
        const Bytes both = SpriteBytes(g.palspriteboth(), 240, 32);
        const Bytes sprites = SpriteBytes(g.palspritesp(), 240, 32);
        const Bytes background = SpriteBytes(g.palspritebg(), 240, 32);
        // Entry 21's label 4 pixels into its cell: below the row top in both halves, 12 below the
        // panel's top with the sprite half alone; the same digits either way.
        const Box lower = LabelIn(both, 89, 16, 103, 31, Entry(21));
        const Box alone = LabelIn(sprites, 89, 0, 103, 31, Entry(21));
        EXPECT_GE(lower.left, 93);
        EXPECT_GE(lower.top, 20);
        EXPECT_EQ(alone.left, lower.left);
        EXPECT_EQ(alone.top, lower.top - 8);
        EXPECT_EQ(alone.bottom - alone.top, lower.bottom - lower.top);
        EXPECT_EQ(alone.dark + alone.bright, lower.dark + lower.bright);
        // The shared cell has one label, at the same place in all three images.
        const Box shared = LabelIn(both, 0, 0, 29, 31, Entry(0));
        EXPECT_GE(shared.left, 12);
        EXPECT_GE(shared.top, 12);
        EXPECT_LT(shared.right, 12 + 16);
        EXPECT_LT(shared.bottom, 12 + 12);
        for (const Bytes* image : {&sprites, &background}) {
            const Box other = LabelIn(*image, 0, 0, 29, 31, Entry(0));
            EXPECT_EQ(std::tie(other.left, other.top, other.right, other.bottom),
                std::tie(shared.left, shared.top, shared.right, shared.bottom));
        }
    }));
}

}  // namespace

// The images stand for the entries they were drawn from: after each change PalInit leaves images
// that read back as the ones it draws with none kept.
TEST_F(PalettePanelGl, AfterAChangeThePanelImagesEqualImagesDrawnAfresh)
{
    ExpectCleanRun(RunInFrame([] {
        const auto images = [] {
            return std::vector<Bytes>{SpriteBytes(g.palspriteboth(), 240, 32), SpriteBytes(g.palspritebg(), 240, 32),
                SpriteBytes(g.palspritesp(), 240, 32)};
        };
        struct Case {
            const char* change;
            void (*apply)();
        };
        const Case cases[] = {
            {"nothing", [] {}},
            {"a sprite entry", [] { krl::CallScript(SetIndexedColor, 21, 0x16); }},
            {"the universal background entry", [] { krl::CallScript(SetIndexedColor, 0, 0x30); }},
            {"a system colour every entry of one shows",
                [] {
                    const int colour = krl::CallScript(GetIndexedColor, 5).Int();
                    g.set_nespalette(colour, krl::make_color_rgb(1, 2, 3));
                }},
        };
        DistinctPalette();
        krl::CallScript(PalInit);
        for (const Case& each : cases) {
            each.apply();
            krl::CallScript(PalInit);
            const std::vector<Bytes> kept = images();
            for (const double sprite : {g.palspriteboth(), g.palspritebg(), g.palspritesp()})
                krl::sprite_delete(sprite);
            krl::CallScript(PalInit);
            EXPECT_EQ(kept, images()) << each.change;
        }
    }));
}
