// The OAM module's geometry, markers, status fields and mouse selection.

#include <gtest/gtest.h>

#include <vector>

#include "oam/kernels/OamViewModel.h"

namespace {

using namespace qor::oam;

// Pins the numbers behind the OAM view: where controls sit, which sprite lies under a pixel, how
// the picker image and screen layers are cut, and what a mouse action does to the selection. The
// functions under test take plain values and return plain values, so no window, image or emulator
// state is set up. Most tests walk a table of cases, with a trace that names the failing row. Two
// tests go further: one checks that the picker strips agree with the memory cells for all 64
// sprites, and one feeds each selection into the next call as a drag does.
TEST(ControlLayout, RowsPairsAndSeparatorsStepDownTheColumn)
{
    // Row step 20, half width 40, second column at 1000 + 40 + 10, half step 10.
    const ControlColumn column = ControlLayout({1000, 100, 90, 5, 25});
    // The row step is buttonSpace less margin, 25 - 5 = 20. Control indexes are not row numbers:
    // from index 9 to 16 two halves share a line, so those eight controls use four rows and index
    // 17 starts row 14.
    const struct {
        int control;
        ControlPlace place;
    } cases[] = {
        {0, {1000, 100, 90}},   // row 1
        {3, {1000, 160, 90}},   // row 4
        {4, {1000, 185, 90}},   // row 5: after a separator, 20 + 5 lower than a plain row
        {5, {1000, 205, 90}},   // row 6
        {6, {1000, 230, 90}},   // row 7
        {8, {1000, 270, 90}},   // row 9
        {9, {1000, 295, 40}},   // row 10 left
        {10, {1050, 295, 40}},  // row 10 right, same line
        {16, {1050, 355, 40}},  // row 13 right
        {17, {1000, 380, 90}},  // row 14
        {19, {1000, 420, 90}},  // row 16
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        const ControlPlace& got = column.controls[static_cast<size_t>(c.control)];
        EXPECT_EQ(got.x, c.place.x);
        EXPECT_EQ(got.y, c.place.y);
        EXPECT_EQ(got.width, c.place.width);
    }
    // A separator lies one margin above the spot where the next plain row would start, and the
    // following control comes half a step below it. After control 3 at 160 that gives 160 + 20 - 5
    // = 175 for the separator and 175 + 10 = 185 for control 4.
    const std::vector<double> separatorYs = {175, 220, 285, 370};
    for (size_t i = 0; i < separatorYs.size(); ++i) {
        EXPECT_EQ(column.separators[i].x, 1000);
        EXPECT_EQ(column.separators[i].y, separatorYs[i]);
        EXPECT_EQ(column.separators[i].width, 90);
    }
    EXPECT_EQ(column.separatorSpace, 10);
}

TEST(ControlLayout, AnOddRowStepHalvesDownwards)
{
    // Half of 21 is 10.5, so this case tells flooring from plain division, which the even step of
    // the test above cannot do.
    const ControlColumn column = ControlLayout({0, 0, 100, 4, 25});  // step 21, half step 10
    EXPECT_EQ(column.separatorSpace, 10);
    // Four whole rows, then the floored half step less the margin: 84 + 10 - 4 = 90. An unfloored
    // half would give 90.5.
    EXPECT_EQ(column.controls[4].y, 4 * 21 + 10 - 4);
}

TEST(MemoryCellAt, MapsViewPixelsToSpritesInBothHeights)
{
    // Pixel (255, 15) is column 31 of row 1 in 8x8 mode, hence 32 + 31 = 63. The right and bottom
    // limits are exclusive: x 256 misses, and so does y 16, or 32 when tall. The -0.5 case matters
    // because truncating -0.5 / 8 toward zero would yield column 0 and select a sprite outside the
    // view.
    const struct {
        double px, py;
        bool tall;
        std::optional<int> sprite;
    } cases[] = {
        {0, 0, false, 0},
        {255, 15, false, 63},
        {0, 8, false, 32},
        {7.9, 7.9, false, 0},
        {8, 0, false, 1},
        {0, 8, true, 0},
        {0, 16, true, 32},
        {255, 31, true, 63},
        {256, 0, false, std::nullopt},
        {0, 16, false, std::nullopt},
        {0, 32, true, std::nullopt},
        {-0.5, 0, false, std::nullopt},
        {0, -1, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.px << "," << c.py << " tall " << c.tall);
        EXPECT_EQ(MemoryCellAt(c.px, c.py, c.tall), c.sprite);
    }
}

TEST(MemoryCellOrigin, ThirtyTwoCellsALine)
{
    // Sprite 31 ends the first line at 31 * 8 = 248. Sprite 33 is the second cell of the next
    // line, so only its y depends on the sprite height.
    EXPECT_EQ(MemoryCellOrigin(31, false).x, 248);
    EXPECT_EQ(MemoryCellOrigin(31, false).y, 0);
    EXPECT_EQ(MemoryCellOrigin(33, false).x, 8);
    EXPECT_EQ(MemoryCellOrigin(33, false).y, 8);
    EXPECT_EQ(MemoryCellOrigin(33, true).y, 16);
}

TEST(StripPart, PickerRowsZeroToThreeMakeTheUpperLine)
{
    // The source moves down one row of height h per k, while the target moves right 64 pixels per
    // k and starts a new line after four. For k = 7 and h = 16 the source y is 7 * 16 = 112 and
    // the target is (3 * 64, 16) = (192, 16).
    const struct {
        int k, h;
        Strip strip;
    } cases[] = {
        {0, 8, {0, 0, 64, 8, 0, 0}},
        {3, 8, {0, 24, 64, 8, 192, 0}},
        {4, 8, {0, 32, 64, 8, 0, 8}},
        {7, 16, {0, 112, 64, 16, 192, 16}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.k);
        const Strip s = StripPart(c.k, c.h);
        EXPECT_EQ(std::vector<double>({s.sourceX, s.sourceY, s.width, s.height, s.x, s.y}),
            std::vector<double>(
                {c.strip.sourceX, c.strip.sourceY, c.strip.width, c.strip.height, c.strip.x, c.strip.y}));
    }
}

TEST(StripPart, EverySpriteLandsOnItsMemoryCell)
{
    // Ties the drawn picture to the cell geometry, so a change to one function without the other
    // shows up here. Sprite 45 is in picker row 5, column 5: strip 5 starts at x 64, and 64 + 5 *
    // 8 = 104 equals memory column 13 * 8, on the second line in both cases.
    for (const bool tall : {false, true}) {
        const int h = RowHeight(tall);
        for (int sprite = 0; sprite < 64; ++sprite) {
            // Picker cell: row sprite / 8, column sprite % 8.
            const Strip s = StripPart(sprite / 8, h);
            const Point cell = MemoryCellOrigin(sprite, tall);
            EXPECT_EQ(s.x + (sprite % 8) * 8, cell.x) << sprite;
            EXPECT_EQ(s.y, cell.y) << sprite;
        }
    }
}

TEST(HoverCorners, BottomCornersDropEightInTallMode)
{
    // Both points fall in the cell of column 1, row 1, which starts at (8, 8) in 8x8 mode and at
    // (8, 16) when tall. The marks snap to that cell instead of following the pointer.
    const std::array<CornerMark, 4> flat = HoverCorners(13, 9, false);
    const std::array<CornerMark, 4> tall = HoverCorners(13, 17, true);
    const std::vector<int> frames = {2, 3, 0, 1};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(flat[i].frame, frames[i]);
        EXPECT_EQ(flat[i].x, 8);
        EXPECT_EQ(tall[i].x, 8);
    }
    // In 8x8 mode the bottom and top marks share the cell's origin; only the tall mode moves the
    // bottom pair, from 16 to 24.
    EXPECT_EQ(flat[0].y, 8);
    EXPECT_EQ(flat[2].y, 8);
    EXPECT_EQ(tall[0].y, 24);
    EXPECT_EQ(tall[1].y, 24);
    EXPECT_EQ(tall[2].y, 16);
    EXPECT_EQ(tall[3].y, 16);
}

TEST(LayerPart, ScrollInImagePixelsMovedToTheNametable)
{
    // View and canvas are divided by the zoom before the nametable offset of 256 across or 240
    // down is added, so the offset itself is not scaled. Nametable 3 at zoom 4 with scroll (8, 8)
    // gives 8 / 4 + 256 = 258 and 8 / 4 + 240 = 242, and the 512 x 480 canvas shrinks to 128 x
    // 120.
    const struct {
        const char* name;
        Point view;
        double zoom;
        int nametable;
        std::optional<Rect> part;
    } cases[] = {
        {"zoom 1", {0, 0}, 1, 0, Rect{0, 0, 512, 480}},
        {"zoom 2 scrolled", {64, 32}, 2, 0, Rect{32, 16, 256, 240}},
        {"nametable 1", {64, 32}, 2, 1, Rect{288, 16, 256, 240}},
        {"nametable 2", {0, 0}, 4, 2, Rect{0, 240, 128, 120}},
        {"nametable 3", {8, 8}, 4, 3, Rect{258, 242, 128, 120}},
        {"no nametable 4", {0, 0}, 1, 4, std::nullopt},
        {"no nametable -1", {0, 0}, 1, -1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Rect> got = LayerPart(c.view, {512, 480}, c.zoom, c.nametable);
        // Stops the test on a mismatch, so that c.part is known to hold a value wherever got does.
        ASSERT_EQ(got.has_value(), c.part.has_value());
        if (!got)
            continue;
        EXPECT_EQ(std::vector<double>({got->x, got->y, got->w, got->h}),
            std::vector<double>({c.part->x, c.part->y, c.part->w, c.part->h}));
    }
}

TEST(ScreenMarker, BoxBelowTheYByteClippedToTheArea)
{
    // The area starts at (100, 50), and its far edges are x 612 and y 530.
    const Rect area{100, 50, 512, 480};
    // The sprite's top is one NES line below its Y byte. At zoom 2 with scroll (16, 8), sprite
    // (10, 20) starts at 100 + 20 - 16 = 104 and 50 + 21 * 2 - 8 = 84. The inset adds 1 to the
    // near corner and takes 2 from the far edge: 105, 85, 118, 98. Clipping comes before the
    // inset, so the sprite cut at the left edge starts at 101, not at 93.
    const struct {
        const char* name;
        uint8_t x, y;
        double zoom;
        Point view;
        bool tall;
        std::optional<Box> box;
    } cases[] = {
        {"zoom 1", 10, 20, 1, {0, 0}, false, Box{111, 72, 116, 77}},
        {"zoom 2 scrolled", 10, 20, 2, {16, 8}, false, Box{105, 85, 118, 98}},
        {"tall", 10, 20, 1, {0, 0}, true, Box{111, 72, 116, 85}},
        {"cut at the left edge", 0, 20, 2, {8, 0}, false, Box{101, 93, 106, 106}},
        {"cut at the bottom", 0, 238, 2, {0, 0}, false, Box{101, 529, 114, 528}},
        {"wholly left of the area", 0, 20, 1, {8, 0}, false, std::nullopt},
        {"wholly below the area", 0, 255, 2, {0, 0}, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Box> got = ScreenMarker(c.x, c.y, c.zoom, c.view, area, c.tall);
        ASSERT_EQ(got.has_value(), c.box.has_value());
        if (!got)
            continue;
        EXPECT_EQ(std::vector<double>({got->x1, got->y1, got->x2, got->y2}),
            std::vector<double>({c.box->x1, c.box->y1, c.box->x2, c.box->y2}));
    }
}

TEST(MemoryMarker, OnePixelInsideTheCell)
{
    // Sprite 33 has its corner at (8, 8), or (8, 16) when tall, relative to the origin (200, 300).
    // The near corner is one pixel in, 209, and the far one is 208 + 8 - 2 = 214. Unlike the
    // screen marker, no extra line is added to y.
    const Box flat = MemoryMarker(33, {200, 300}, false);
    EXPECT_EQ(std::vector<double>({flat.x1, flat.y1, flat.x2, flat.y2}), std::vector<double>({209, 309, 214, 314}));
    const Box tall = MemoryMarker(33, {200, 300}, true);
    EXPECT_EQ(std::vector<double>({tall.x1, tall.y1, tall.x2, tall.y2}), std::vector<double>({209, 317, 214, 330}));
}

TEST(StatusFields, NineTextsWithTheirColours)
{
    // The entry's bytes are given in OAM order, Y, tile, attributes, X, whereas the status line
    // shows X before Y.
    const auto fields = StatusFields(5, {50, 0x1A, 0x43, 100});
    const std::vector<std::string> texts
        = {"Sprite 5", "Tile id:", "$1A", "x:100", "($64)", "y:50", "($32)", "Attrib:", "($43)"};
    for (size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].text, texts[i]) << i;
        // Colours follow the position alone: even fields are highlighted, odd ones plain.
        EXPECT_EQ(fields[i].colour, i % 2 == 0 ? StatusColour::Highlight : StatusColour::Text) << i;
    }
    // A sprite parked at Y 240 is reported like any other, with its raw byte and upper-case hex
    // digits.
    const auto hidden = StatusFields(63, {240, 0xFF, 0, 255});
    EXPECT_EQ(hidden[0].text, "Sprite 63");
    EXPECT_EQ(hidden[5].text, "y:240");
    EXPECT_EQ(hidden[6].text, "($F0)");
    EXPECT_EQ(hidden[2].text, "$FF");
}

TEST(AfterRelease, WhatALeftReleaseRefreshesBySizeAndShownPage)
{
    // Tall sprites flag every image through `all` and leave the list empty, whichever page is
    // shown. In 8x8 mode the page decides: the background page adds slot 2 and skips the immediate
    // layer render, while the sprite page drops slot 2 and renders.
    const struct {
        const char* name;
        bool tall, backgroundPage;
        std::vector<int> flags;
        bool all, render;
    } cases[] = {
        {"8x16, every image and both layers", true, false, {}, true, true},
        {"8x16 on the background page too", true, true, {}, true, true},
        {"8x8 on the background page", false, true, {2, 3, 4, 7}, false, false},
        {"8x8 on the sprite page", false, false, {3, 4, 7}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReleaseRefresh got = AfterRelease(c.tall, c.backgroundPage);
        EXPECT_EQ(got.flags, c.flags);
        EXPECT_EQ(got.all, c.all);
        EXPECT_EQ(got.renderLayers, c.render);
    }
}

TEST(MemorySelect, ClicksDragsAndModifiers)
{
    // Handed to every case, so the rows without a Shift press also show that the group is ignored
    // there.
    const Selection group = {7, 8, 9};
    // Press replaces the selection, unless Ctrl toggles the one sprite or Shift takes the group;
    // Ctrl is looked at first. Held without press is a drag, which only appends a sprite that is
    // not yet selected and does nothing under Ctrl. Order is part of the result: appended sprites
    // go last, and removing 5 from {1, 5, 2} leaves {1, 2}. A plain click reports a change even on
    // a selected sprite.
    const struct {
        const char* name;
        Selection before;
        bool press, held, ctrl, shift;
        int sprite;
        Selection after;
        bool changed;
    } cases[] = {
        {"a plain click replaces", {1, 2}, true, true, false, false, 5, {5}, true},
        {"a plain click on a selected sprite", {5, 2}, true, true, false, false, 5, {5}, true},
        {"a click on nothing selected", {}, true, true, false, false, 5, {5}, true},
        {"dragging adds a passed sprite", {3}, false, true, false, false, 4, {3, 4}, true},
        {"passing back adds nothing", {3, 4, 5}, false, true, false, false, 4, {3, 4, 5}, false},
        {"ctrl-click removes a selected one", {1, 5, 2}, true, true, true, false, 5, {1, 2}, true},
        {"ctrl-click appends another", {1, 2}, true, true, true, false, 5, {1, 2, 5}, true},
        {"a ctrl-drag adds nothing", {1, 2}, false, true, true, false, 5, {1, 2}, false},
        {"shift-click selects the group", {1}, true, true, false, true, 8, {7, 8, 9}, true},
        {"shift-drag adds like a plain drag", {7, 8, 9}, false, true, false, true, 20, {7, 8, 9, 20}, true},
        {"ctrl wins over shift", {1}, true, true, true, true, 8, {1, 8}, true},
        {"no button", {1, 2}, false, false, false, false, 5, {1, 2}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MouseSelection got = MemorySelect(c.before, c.press, c.held, c.ctrl, c.shift, c.sprite, group);
        EXPECT_EQ(got.selection, c.after);
        EXPECT_EQ(got.changed, c.changed);
        // The gesture flag mirrors the press in every row, even where Ctrl or Shift changes what
        // is selected.
        EXPECT_EQ(got.pressed, c.press);
    }
}

TEST(MemorySelect, ADragOverThreeCellsSelectsThemInOrder)
{
    Selection selection = {1, 2};
    // The press on 3 discards {1, 2}; the drag then appends 4 and 5, and going back over 4 neither
    // repeats nor removes it. Each result must be passed to the next call, since the function is
    // given the earlier selection as an argument.
    const std::vector<std::pair<bool, int>> frames = {{true, 3}, {false, 4}, {false, 5}, {false, 4}};
    for (const auto& [press, sprite] : frames)
        selection = MemorySelect(selection, press, true, false, false, sprite, {}).selection;
    EXPECT_EQ(selection, Selection({3, 4, 5}));
}

}  // namespace
