// The panel images and the system palette image read back from the GL surfaces: cells in their
// entries' colours, gaps and the two right columns empty, one pixel per system colour; the panel
// images made on the CPU equal the same cells with their labels drawn on the GPU.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

#include "harness/OffscreenGlHarness.h"
#include "palette/Palette.h"
#include "palette/kernels/PanelModel.h"
#include "shell/kernels/TextAlignment.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using Bytes = std::vector<uint8_t>;
using PalettePanelGl = OffscreenGlHarness;
using Rgba = std::array<int, 4>;

// The sprite drawn at (0, 0) of a cleared surface of its size, read back.
Bytes SpriteBytes(double sprite, int width, int height)
{
    return AppHarness::DrawnBytes(width, height, [sprite] { krl::draw_sprite(sprite, 0, 0, 0); });
}

// A panel image's surface read back.
Bytes PanelBytes(double surface) { return AppHarness::SurfaceBytes(surface, 240, 32); }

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
        const Bytes both = PanelBytes(g.palspriteboth());
        const Bytes sprites = PanelBytes(g.palspritesp());
        const Bytes background = PanelBytes(g.palspritebg());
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
            const Bytes both = PanelBytes(g.palspriteboth());
            const Box label = LabelIn(both, 37, 0, 51, 15, Entry(1));
            EXPECT_GT(dark ? label.dark : label.bright, 0);
            EXPECT_EQ(dark ? label.bright : label.dark, 0);
            EXPECT_GE(label.left, 41);
            EXPECT_GE(label.top, 4);
        }

        DistinctPalette();
        krl::CallScript(PalInit);
        const Bytes both = PanelBytes(g.palspriteboth());
        const Bytes sprites = PanelBytes(g.palspritesp());
        const Bytes background = PanelBytes(g.palspritebg());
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
            return std::vector<Bytes>{
                PanelBytes(g.palspriteboth()), PanelBytes(g.palspritebg()), PanelBytes(g.palspritesp())};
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
            for (const double surface : {g.palspriteboth(), g.palspritebg(), g.palspritesp()})
                krl::CallScript(SurfaceFree, surface);
            krl::CallScript(PalInit);
            EXPECT_EQ(kept, images()) << each.change;
        }
    }));
}

namespace {

// The panel image of one type as the cells' fills given to a fresh surface with each label drawn
// over them by the GPU, read back.
Bytes DrawnOnTheGpu(int type)
{
    namespace palette = qor::palette;
    const palette::PanelImage cells = palette::PanelImageCells(type);
    std::vector<int> colours;
    for (const palette::CellFill& fill : cells.fills)
        colours.push_back(g.nespalette(krl::CallScript(GetIndexedColor, fill.entry).Int()).Int());
    const std::vector<uint8_t> fills = palette::FillCells(cells.fills, colours, 240, 32);
    const krl::Value surface = krl::CallScript(SurfaceCreate, 240, 32);
    const krl::Value staging = krl::CallScript(BufferCreate, 240 * 32 * 4, buffer_fixed, 1);
    std::copy(fills.begin(), fills.end(), krl::bytes(staging.Int()).Span(0, 240 * 32 * 4).begin());
    krl::buffer_set_surface(staging, surface, 0);
    krl::CallScript(BufferDelete, staging);
    krl::surface_set_target(surface);
    krl::draw_set_font(krl::Global<"hexfont">());
    krl::draw_set_halign(qor::align::LEFT);
    for (const palette::CellLabel& label : cells.labels) {
        const int colour = krl::CallScript(GetIndexedColor, label.entry).Int();
        krl::draw_set_colour(palette::LabelDark(colour) ? g.c_darkesttext() : g.c_brightesttext());
        krl::draw_text(label.x, label.y, g.dectohexstr(colour));
    }
    krl::surface_reset_target();
    const Bytes bytes = PanelBytes(surface.Real());
    krl::CallScript(SurfaceFree, surface);
    return bytes;
}

}  // namespace

// Each of the 64 colours' labels, in three palettes that together show them all, and once more after
// a system colour changed (the label sheet drawn again).
TEST_F(PalettePanelGl, ThePanelImagesEqualTheirLabelsDrawnOnTheGpu)
{
    ExpectCleanRun(RunInFrame([] {
        std::vector<int> labelled{0};
        for (int entry = 1; entry < 16; ++entry)
            if (entry % 4 != 0)
                labelled.insert(labelled.end(), {entry, entry + 16});
        const auto check = [](const char* round) {
            krl::CallScript(PalInit);
            EXPECT_EQ(PanelBytes(g.palspriteboth()), DrawnOnTheGpu(0)) << round;
            EXPECT_EQ(PanelBytes(g.palspritesp()), DrawnOnTheGpu(1)) << round;
            EXPECT_EQ(PanelBytes(g.palspritebg()), DrawnOnTheGpu(2)) << round;
        };
        for (int first : {0, 25, 39}) {
            for (size_t at = 0; at < labelled.size(); ++at)
                krl::CallScript(SetIndexedColor, labelled[at], (first + static_cast<int>(at)) % 64);
            check("colours from a given first");
        }
        g.set_nespalettefile(krl::CallScript(GetIndexedColor, 5).Int(), krl::make_color_rgb(250, 251, 252));
        check("a changed system colour");
    }));
}
