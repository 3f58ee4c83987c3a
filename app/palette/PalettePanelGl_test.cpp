// The panel images and the system palette image read back from the GL surfaces: cells in their
// entries' colours, gaps and the two right columns empty, one pixel per system colour.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "harness/OffscreenGlHarness.h"
#include "palette/Palette.h"
#include "shell/Controller.h"
#include "shell/Shell.h"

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

}  // namespace
