// The library panel read back from the offscreen GL device at the layout's values: the list's
// background, title, headers and separators, the selected row's outlines, bound, unbound and
// conflicting rows with the blinking mark, and the palette pane's swatches against the system colour
// table, their value texts and the slot bar.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "harness/OffscreenGlHarness.h"
#include "libraries/LibraryHarness_test.h"

namespace {

using namespace library_test;
using Rgba = std::array<int, 4>;
using LibraryPanelGl = OffscreenGlHarness;

constexpr int WIDTH = 560, HEIGHT = 300;

// Distinct theme colours, so each pixel tells which one drew it.
constexpr int BRIGHT = 0xF0F0F0, DARK = 0x101010, HIGHLIGHT = 0x00C0FF, BUTTON_TEXT = 0x806040, ERROR = 255,
              CLOSE_BG = 0x408020;

struct Screen {
    Bytes bytes;
    Rgba At(int x, int y) const
    {
        const size_t at = 4 * static_cast<size_t>(y * WIDTH + x);
        return {bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]};
    }
    // Pixels of the colour (0xBBGGRR) in the box, edges included.
    int Count(int colour, int x1, int y1, int x2, int y2) const
    {
        int count = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                count += At(x, y) == Opaque(colour) ? 1 : 0;
        return count;
    }
    // The middle of the colour's pixels across the box, -1 when there are none.
    double MiddleX(int colour, int x1, int y1, int x2, int y2) const
    {
        int left = WIDTH, right = -1;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (At(x, y) == Opaque(colour)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return right < 0 ? -1 : (left + right) / 2.0;
    }
    static Rgba Opaque(int colour) { return {colour & 255, (colour >> 8) & 255, (colour >> 16) & 255, 255}; }
};

int SystemColour(int index) { return (255 - 4 * index) | (3 * index) << 8 | ((index * 53) % 256) << 16; }

void SetWindow(int offset, int selected)
{
    g.set_assetlistoffset(offset);
    g.set_assetlistselected(selected);
}

void SetUpPanel(int module)
{
    g.set_libx(46);
    g.set_liby(54);
    g.set_liblistw(143);
    g.set_libpropw(30);
    g.set_libheaderh(12);
    g.set_libcontentx(189);
    g.set_right_area_x(549);
    g.set_workspace_y(42);
    g.set_canvashei(240);
    g.set_assetlistmaxitems(19);
    g.set_c_brightesttext(BRIGHT);
    g.set_c_darkesttext(DARK);
    g.set_c_highlight(HIGHLIGHT);
    g.set_c_button_text(BUTTON_TEXT);
    g.set_c_error(ERROR);
    g.set_c_qorclosebg(CLOSE_BG);
    krl::Value system = krl::Value::Array();
    for (int colour = 0; colour < 64; ++colour)
        system.SetAt(colour, SystemColour(colour));
    g.set_nespalette(system);
    g.set_savetimer(0);
    g.set_librariestoggle(true);
    g.set_currentmodule(module);
    EmptyLibraries();
    // The palette pane is tested with the list out of the picture, where it would cover the pane.
    if (module == 4)
        g.set_libx(-300);
    SetWindow(0, 0);
}

Screen Drawn()
{
    return {AppHarness::DrawnBytes(WIDTH, HEIGHT, [] { krl::CallScript(LibraryDraw); })};
}

// The text top of list row r.
int RowY(int row) { return 57 + 12 * row; }

TEST_F(LibraryPanelGl, AnEmptyListShowsItsStripAndColumnsOnly)
{
    ExpectCleanRun(RunInFrame([] {
        SetUpPanel(3);
        const Screen screen = Drawn();
        EXPECT_EQ(screen.At(47, 54), Screen::Opaque(BRIGHT));
        EXPECT_EQ(screen.At(252, 282), Screen::Opaque(BRIGHT));
        EXPECT_EQ(screen.At(46, 100)[3], 0);
        EXPECT_EQ(screen.At(253, 100)[3], 0);
        EXPECT_EQ(screen.At(47, 283)[3], 0);
        for (const int x : {193, 223}) {
            EXPECT_EQ(screen.At(x, 53), Screen::Opaque(CLOSE_BG)) << x;
            EXPECT_EQ(screen.At(x, 282), Screen::Opaque(CLOSE_BG)) << x;
        }
        EXPECT_NEAR(screen.MiddleX(DARK, 47, 43, 192, 52), 120, 1) << "Tiles (CHR) Library";
        EXPECT_NEAR(screen.MiddleX(DARK, 194, 43, 222, 52), 208, 1) << "size";
        EXPECT_NEAR(screen.MiddleX(DARK, 224, 43, 252, 52), 239, 1) << "slot";
        EXPECT_EQ(screen.Count(HIGHLIGHT, 0, 0, WIDTH - 1, HEIGHT - 1), 0);
        EXPECT_EQ(screen.Count(DARK, 47, 55, 252, 282) + screen.Count(BUTTON_TEXT, 47, 55, 252, 282), 0);

        // Another module draws nothing.
        SetUpPanel(1);
        EXPECT_EQ(Drawn().Count(BRIGHT, 0, 0, WIDTH - 1, HEIGHT - 1), 0);
    }));
}

TEST_F(LibraryPanelGl, RowsShowTheirColumnsInTheColoursOfTheirBinding)
{
    ExpectCleanRun(RunInFrame([] {
        SetUpPanel(3);
        // Rows 7 to 25 at offset 6; index 7 is bound at slot 4, index 9 of size 2 at slot 0 and index
        // 10 at slot 1 overlap.
        for (int index = 0; index < 25; ++index)
            krl::CallScript(LibraryAdd, CHR, -1, "chr", index == 9 ? 2 : 1, -1);
        SetSlots(CHR, Bound(12, {{4, 7}, {0, 9}, {1, 10}}));
        SetWindow(6, 10);
        const auto slotInk = [](const Screen& screen, int row, int colour) {
            return screen.Count(colour, 226, RowY(row), 250, RowY(row) + 7);
        };
        const Screen screen = Drawn();
        // The selected asset's three cells, in row 4.
        for (const auto& [x, y] : {std::pair{49, 104}, {190, 113}, {196, 104}, {220, 113}, {226, 104}, {250, 113}})
            EXPECT_EQ(screen.At(x, y), Screen::Opaque(HIGHLIGHT)) << x << ", " << y;
        EXPECT_NE(screen.At(49, 103), Screen::Opaque(HIGHLIGHT));
        EXPECT_NE(screen.At(48, 104), Screen::Opaque(HIGHLIGHT));
        // Row 0 is asset 7 (index 6), unbound; row 1 is index 7, bound at sp1.
        EXPECT_GT(screen.Count(BUTTON_TEXT, 50, RowY(0), 190, RowY(0) + 7), 0);
        EXPECT_EQ(screen.Count(DARK, 50, RowY(0), 250, RowY(0) + 7), 0);
        EXPECT_EQ(slotInk(screen, 0, BUTTON_TEXT), 0);
        EXPECT_GT(screen.Count(DARK, 50, RowY(1), 190, RowY(1) + 7), 0);
        EXPECT_GT(screen.Count(DARK, 196, RowY(1), 220, RowY(1) + 7), 0) << "the size in the row's colour";
        EXPECT_GT(slotInk(screen, 1, DARK), 0);
        // Index 9 (size 2 from bg1) and index 10 (bg2) overlap: both slots in the error colour, marked.
        for (const int row : {3, 4}) {
            EXPECT_GT(slotInk(screen, row, ERROR), 0) << row;
            EXPECT_EQ(slotInk(screen, row, DARK), 0) << row;
            EXPECT_GT(screen.Count(ERROR, 255, RowY(row), 262, RowY(row) + 7), 0) << row;
        }
        EXPECT_EQ(screen.Count(ERROR, 255, RowY(1), 262, RowY(1) + 7), 0);
        // Half a second later the mark is off, the labels stay.
        g.set_savetimer(0.5);
        const Screen later = Drawn();
        EXPECT_EQ(later.Count(ERROR, 253, RowY(3), 262, RowY(4) + 7), 0);
        EXPECT_GT(slotInk(later, 3, ERROR), 0);
    }));
}

TEST_F(LibraryPanelGl, ThePaletteSwatchesShowTheAssetsColoursAndTheSlotBarItsOccupants)
{
    ExpectCleanRun(RunInFrame([] {
        SetUpPanel(4);
        const Bytes colours = {0x30, 0x0F, 0x4F, 0x2F, 0x3E, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A,
            0x0B, 0x0C, 0x0D, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D};
        AddAsset(PALETTE, "eight", 8, colours);
        AddAsset(PALETTE, "four", 4, {});
        // Item 1 of size 8 at bg1 covers every slot, item 2 of size 4 at bg3 overlaps it in bg3 to sp2.
        SetSlots(PALETTE, Bound(8, {{0, 0}, {2, 1}}));
        SetWindow(0, 0);
        const Screen screen = Drawn();
        // Sub-palette 1's cells: the background cell from x 196, the others from 229 on in steps of 30.
        EXPECT_EQ(screen.At(197, 55), Screen::Opaque(SystemColour(0x30)));
        EXPECT_EQ(screen.At(230, 55), Screen::Opaque(SystemColour(0x0F)));
        EXPECT_EQ(screen.At(260, 55), Screen::Opaque(SystemColour(0x3F))) << "$4F shows the last colour";
        EXPECT_EQ(screen.At(290, 83), Screen::Opaque(SystemColour(0x2F)));
        // Rows 54, 102, 150, 198 in two columns from 199 and 334.
        EXPECT_EQ(screen.At(197, 103), Screen::Opaque(SystemColour(0x3E)));
        EXPECT_EQ(screen.At(332, 55), Screen::Opaque(SystemColour(0x0C)));
        EXPECT_EQ(screen.At(332, 199), Screen::Opaque(SystemColour(0x1A)));
        // $30 is written dark, $0F and $4F bright.
        EXPECT_GT(screen.Count(DARK, 197, 56, 225, 84), 0);
        EXPECT_GT(screen.Count(BRIGHT, 230, 56, 258, 84), 0);
        EXPECT_EQ(screen.Count(DARK, 230, 56, 258, 84), 0);
        EXPECT_GT(screen.Count(BRIGHT, 260, 56, 288, 84), 0);
        EXPECT_NEAR(screen.MiddleX(DARK, 196, 43, 320, 52), 259, 1) << "Subpal 1";
        // The slot bar: bg3 to sp2 are covered by both items.
        const int lefts[] = {249, 309, 369, 429};
        for (int slot = 0; slot < 8; ++slot) {
            SCOPED_TRACE(slot);
            const int x = lefts[slot % 4], top = slot < 4 ? 247 : 266;
            const bool overlap = slot >= 2 && slot <= 5;
            EXPECT_EQ(screen.At(x, top), Screen::Opaque(overlap ? ERROR : BRIGHT));
            EXPECT_EQ(screen.At(x + 56, top + 15), Screen::Opaque(overlap ? ERROR : BRIGHT));
            EXPECT_NE(screen.At(x - 1, top), Screen::Opaque(overlap ? ERROR : BRIGHT));
            // Every slot is covered, so its occupant text stands inside its box.
            EXPECT_GT(screen.Count(overlap ? ERROR : BRIGHT, x + 1, top + 1, x + 55, top + 14), 0);
        }
    }));
}

TEST_F(LibraryPanelGl, AnEmptyPaletteLibraryShowsTheSlotBarOnly)
{
    ExpectCleanRun(RunInFrame([] {
        SetUpPanel(4);
        const Screen screen = Drawn();
        EXPECT_EQ(screen.At(249, 247), Screen::Opaque(BRIGHT));
        EXPECT_EQ(screen.At(485, 281), Screen::Opaque(BRIGHT));
        EXPECT_EQ(screen.At(300, 100)[3], 0) << "no swatch";
        EXPECT_EQ(screen.Count(DARK, 253, 43, WIDTH - 1, 240), 0);
    }));
}

}  // namespace
