// The palette panel as drawn on the screen, read back: the marker on the active sub-palette, the
// nested frames of the selected entries in each panel type, the swatch and its label, the system
// palette grid with the hovered cell's read-out and the selected system colour's box.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "harness/OffscreenGlHarness.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Rgba = std::array<int, 4>;
using PaletteViewGl = OffscreenGlHarness;

constexpr Rgba MARKER_LIGHT{255, 255, 255, 255};
constexpr Rgba MARKER_DARK{0x28, 0x28, 0x28, 255};

struct Screen {
    Bytes bytes;
    int width;
    Rgba At(int x, int y) const
    {
        const size_t at = 4 * static_cast<size_t>(y * width + x);
        return {bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]};
    }
    // How many pixels of the rectangle (both corners inclusive) have the colour.
    int Count(int x1, int y1, int x2, int y2, const Rgba& colour) const
    {
        int count = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                count += At(x, y) == colour ? 1 : 0;
        return count;
    }
};

Rgba Opaque(const krl::Value& colour)
{
    return {krl::colour_get_red(colour).Int(), krl::colour_get_green(colour).Int(), krl::colour_get_blue(colour).Int(),
        255};
}

Rgba EntryColour(int entry) { return Opaque(g.nespalette(krl::CallScript(GetIndexedColor, entry).Int())); }

// `script` drawn on a cleared target as large as the virtual surface, read back.
template <typename Script>
Screen Drawn(Script& script)
{
    const int width = static_cast<int>(g.idewidth()), height = static_cast<int>(g.ideheight());
    return {AppHarness::DrawnBytes(width, height, [&] { krl::CallScript(script); }), width};
}

void Select(int active, std::initializer_list<int> entries)
{
    g.set_activecolindex(active);
    krl::CallScript(PalSelectionReset);
    for (int entry = 0; entry < 32; ++entry)
        krl::CallScript(PalSelectionSet, entry, false);
    for (int entry : entries)
        krl::CallScript(PalSelectionSet, entry, true);
}

void DistinctPalette()
{
    for (int entry = 31; entry >= 0; --entry)
        krl::CallScript(SetIndexedColor, entry, (entry * 7 + 3) % 64);
    g.set_mousecontext(0);
    g.set_syspal_selected(0x3F);
}

// The four nested frames whose outer corners are given: dark, bright, then twice the entry's colour.
void ExpectFrames(const Screen& screen, int x1, int y1, int x2, int y2, const Rgba& own)
{
    const Rgba rings[] = {Opaque(g.c_darkestbg()), Opaque(g.c_brightestbg()), own, own};
    for (int inset = 0; inset < 4; ++inset) {
        const Rgba& ring = rings[inset];
        const int l = x1 + inset, t = y1 + inset, r = x2 - inset, b = y2 - inset;
        EXPECT_EQ(screen.At(l, t), ring) << "inset " << inset;
        EXPECT_EQ(screen.At(r, b), ring) << "inset " << inset;
        EXPECT_EQ(screen.At(l, b), ring) << "inset " << inset;
        EXPECT_EQ(screen.At(r, t), ring) << "inset " << inset;
    }
}

TEST_F(PaletteViewGl, SelectedEntriesAreFramedInTheirCellsInEachPanelType)
{
    ExpectCleanRun(RunInFrame([] {
        DistinctPalette();
        krl::CallScript(PalInit);
        const int py = static_cast<int>(g.palette_y());
        struct Case {
            int module;
            int entry;
            int x1, y1, x2, y2;
        } cases[] = {
            {3, 21, 89, py + 16, 105, py + 31},  // both halves: the lower row
            {3, 5, 89, py, 105, py + 15},
            {2, 21, 89, py, 105, py + 31},  // the sprite half alone: its single row
            {1, 14, 208, py, 224, py + 31},
            {3, 0, 1, py, 31, py + 32},  // the shared colour, the double cell, in every type
            {2, 16, 1, py, 31, py + 32},
            {1, 12, 1, py, 31, py + 32},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "module " << c.module << " entry " << c.entry);
            g.set_currentmodule(c.module);
            // The active entry's marker sits elsewhere: entries 24-27 open the third sprite sub-palette.
            Select(c.entry < 8 || c.entry >= 24 ? 10 : 26, {c.entry});
            ExpectFrames(Drawn(PaletteDraw), c.x1, c.y1, c.x2, c.y2, EntryColour(c.entry));
        }
    }));
}

TEST_F(PaletteViewGl, TheMarkerOutlinesTheSubpaletteTheActiveEntryOpens)
{
    ExpectCleanRun(RunInFrame([] {
        DistinctPalette();
        krl::CallScript(PalInit);
        const int py = static_cast<int>(g.palette_y());
        struct Case {
            int module;
            int active;
            int x, y, height;
        } cases[] = {{3, 0, 37, py, 16}, {3, 6, 89, py, 16}, {3, 8, 141, py, 16}, {3, 28, 193, py + 16, 16},
            {2, 20, 89, py, 32}, {1, 13, 193, py, 32}};
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "module " << c.module << " active " << c.active);
            g.set_currentmodule(c.module);
            Select(c.active, {});
            const Screen screen = Drawn(PaletteDraw);
            EXPECT_EQ(screen.At(c.x, c.y), MARKER_LIGHT);
            EXPECT_EQ(screen.At(c.x + 46, c.y + c.height - 1), MARKER_LIGHT);
            EXPECT_EQ(screen.At(c.x + 1, c.y + 1), MARKER_DARK);
            // Inside the outline, above the labels, the sub-palette's first own cell shows through.
            const int firstOwn = c.active - c.active % 4 + 1;
            EXPECT_EQ(screen.At(c.x + 2, c.y + 2), EntryColour(firstOwn));
        }
    }));
}

TEST_F(PaletteViewGl, TheSwatchShowsTheActiveColourWithALabelThatReadsOnIt)
{
    ExpectCleanRun(RunInFrame([] {
        DistinctPalette();
        g.set_currentmodule(3);
        const int y = static_cast<int>(g.workspace_y() + ToolbarHeight()) + 1;
        // Colour, label dark.
        const std::pair<int, bool> cases[] = {{0x30, true}, {0x2D, true}, {0x2E, false}, {0x1A, false}, {0x0F, false}};
        for (auto [colour, dark] : cases) {
            SCOPED_TRACE(colour);
            krl::CallScript(SetIndexedColor, 6, colour);
            Select(6, {});
            const Screen screen = Drawn(PaletteDraw);
            EXPECT_EQ(screen.At(2, y), Opaque(g.c_darkestbg()));
            EXPECT_EQ(screen.At(31, y + 29), Opaque(g.c_darkestbg()));
            EXPECT_EQ(screen.At(3, y + 1), Opaque(g.c_brightestbg()));
            EXPECT_EQ(screen.At(25, y + 4), Opaque(g.nespalette(colour)));
            // Inside the frames: the label's colour shows, the other text colour only where it is the
            // swatch's own.
            const Rgba shown = Opaque(dark ? g.c_darkesttext() : g.c_brightesttext());
            const Rgba other = Opaque(dark ? g.c_brightesttext() : g.c_darkesttext());
            EXPECT_GT(screen.Count(5, y + 11, 29, y + 27, shown), 0);
            if (other != Opaque(g.nespalette(colour))) {
                EXPECT_EQ(screen.Count(5, y + 11, 29, y + 27, other), 0);
            }
        }
    }));
}

TEST_F(PaletteViewGl, TheGridShowsEveryColourAndBoxesTheSelectedOne)
{
    ExpectCleanRun(RunInFrame([] {
        DistinctPalette();
        krl::CallScript(PalInit);
        g.set_syspal_selected(0x22);
        const Screen screen = Drawn(PaletteDraw);
        const int gx = static_cast<int>(g.nespal_x()), py = static_cast<int>(g.palette_y());
        for (int colour : {0x00, 0x0D, 0x1F, 0x30, 0x3F})
            EXPECT_EQ(screen.At(gx + colour % 16 * 8 + 4, py + colour / 16 * 8 + 4), Opaque(g.nespalette(colour)))
                << colour;
        // 12 x 12 over the 8 x 8 cell of $22 at (gx + 16, py + 16).
        const int q = gx + 16, v = py + 16 - 2;
        EXPECT_EQ(screen.At(q - 2, v), Opaque(g.c_darkestbg()));
        EXPECT_EQ(screen.At(q + 9, v + 11), Opaque(g.c_darkestbg()));
        EXPECT_EQ(screen.At(q - 1, v + 1), Opaque(g.c_brightestbg()));
        EXPECT_EQ(screen.At(q + 8, v + 10), Opaque(g.c_brightestbg()));
        EXPECT_EQ(screen.At(q + 3, v + 5), Opaque(g.nespalette(0x22)));
        EXPECT_EQ(screen.At(q + 10, v + 5), Opaque(g.nespalette(0x23)));
    }));
}

// The read-out's rightmost lit column on the bottom rows, with the grid put under the still pointer
// so that `hovered` is under it.
int ReadOutRight(int hovered)
{
    const double mx = krl::device_mouse_x(0).Real(), my = krl::device_mouse_y(0).Real();
    const int cellX = static_cast<int>(std::floor(mx / 8)) * 8;
    g.set_nespal_x(cellX - hovered % 16 * 8);
    g.set_palette_y(std::floor(my) - hovered / 16 * 8 - 3);
    g.set_mousecontext(7);
    const Screen screen = Drawn(PaletteDraw);
    const int bottom = static_cast<int>(g.ideheight()) - 3;
    const Rgba text = Opaque(g.c_brightesttext());
    int right = -1;
    for (int x = cellX - 1; x < screen.width; ++x)
        if (screen.Count(x, bottom - 8, x, bottom, text) > 0)
            right = x;
    // The hovered cell's frame, one pixel outside it (the still pointer is at the surface's corner, so
    // only the frame's right and bottom sides are on it).
    const int cy = static_cast<int>(g.palette_y()) + hovered / 16 * 8;
    EXPECT_EQ(screen.At(cellX + 8, cy + 8), Opaque(g.c_brightestbg())) << hovered;
    EXPECT_EQ(screen.At(cellX + 8, cy + 4), Opaque(g.c_brightestbg())) << hovered;
    EXPECT_EQ(screen.At(cellX + 4, cy + 4), Opaque(g.nespalette(hovered))) << hovered;
    return right - cellX;
}

TEST_F(PaletteViewGl, BeforeTheFirstRebuildThePanelDrawsWithoutItsImages)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_palspriteboth(-1);
        g.set_nespalsprite(-1);
        g.set_currentmodule(3);
        Select(0, {0});
        const Screen screen = Drawn(PaletteDraw);
        EXPECT_EQ(screen.At(10, static_cast<int>(g.palette_y()) + 10)[3], 0);
        EXPECT_EQ(screen.At(1, static_cast<int>(g.palette_y())), Opaque(g.c_darkestbg()));
    }));
}

TEST_F(PaletteViewGl, HoveringColour0DReadsItsReplacementToo)
{
    ExpectCleanRun(RunInFrame([] {
        DistinctPalette();
        krl::CallScript(PalInit);
        g.set_syspal_selected(0x30);
        const int plain = ReadOutRight(0x0E);
        const int unsafe = ReadOutRight(0x0D);
        EXPECT_GT(plain, 0);
        EXPECT_GT(unsafe, plain);  // "$0D»$0F" is longer than "$0E"
        EXPECT_EQ(ReadOutRight(0x1C), plain);
    }));
}

}  // namespace
