// The palette panel's types, hit bands, press rules and the system palette editor's bars, from the
// cases a user meets: clicks, Ctrl toggles, drags, Shift copies and drags over the bars' edges.

#include "palette/kernels/PanelModel.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>
#include <tuple>

namespace {

using namespace qor::palette;

// The active entry is not flagged by itself; a case that wants it selected has to name it in the
// list as well.
PanelSelection Selected(int active, std::initializer_list<int> entries)
{
    PanelSelection selection;
    selection.active = active;
    for (int entry : entries)
        selection.selected[static_cast<size_t>(entry)] = true;
    return selection;
}

// Entries come out in ascending order, so expected lists must be written in that order too.
std::vector<int> Flags(const PanelSelection& selection)
{
    std::vector<int> flags;
    for (int entry = 0; entry < 32; ++entry)
        if (selection.selected[static_cast<size_t>(entry)])
            flags.push_back(entry);
    return flags;
}

// The step on which the button goes down also counts as held, so a press runs through both halves
// of PanelInput, while DRAG reaches only the second.
constexpr PanelButtons PRESS{.pressed = true, .held = true};
constexpr PanelButtons CTRL_PRESS{.pressed = true, .held = true, .ctrl = true};
constexpr PanelButtons DRAG{.held = true};

TEST(PanelType, FollowsTheModulesHalf)
{
    // Modules 0, 3 and 4 belong to neither half alone and get the combined panel.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 2}, {2, 1}, {3, 0}, {4, 0}, {5, 2}, {6, 2}, {7, 1}, {9, 1}};
    for (auto [module, type] : cases)
        EXPECT_EQ(PanelType(module), type) << module;
}

TEST(PanelLabels, DarkOnTheLightColoursOnly)
{
    for (int colour = 0; colour < 64; ++colour) {
        // Written as ranges so that it does not repeat LabelDark's remainder test; $2E, $2F, $3E
        // and $3F are the ones that remainder excludes.
        const bool light = (colour >= 0x20 && colour <= 0x2D) || (colour >= 0x30 && colour <= 0x3D);
        EXPECT_EQ(LabelDark(colour), light) << colour;
    }
}

// The pointer refers into the image's own vector, so the image must outlive it and must not grow
// meanwhile.
const CellFill* FillOf(const PanelImage& image, int entry)
{
    for (const CellFill& fill : image.fills)
        if (fill.entry == entry)
            return &fill;
    return nullptr;
}

TEST(PanelImage, CellsAndLabelsSitWhereEachTypeShowsThem)
{
    const PanelImage both = PanelImageCells(0);
    const PanelImage sprites = PanelImageCells(1);
    const PanelImage background = PanelImageCells(2);
    const CellFill* lower = FillOf(both, 21);
    ASSERT_NE(lower, nullptr);
    // Entry 21 is 16 + 5, so it shares entry 5's column at 89 and ends at 89 + 15 = 104; with both
    // halves shown it takes the lower row, 16 to 32.
    EXPECT_EQ(std::tie(lower->left, lower->top, lower->right, lower->bottom), std::make_tuple(89, 16, 104, 32));
    const CellFill* alone = FillOf(sprites, 21);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(std::tie(alone->left, alone->top, alone->right, alone->bottom), std::make_tuple(89, 0, 104, 32));
    // A panel with one half leaves out the other half's entries altogether, rather than giving
    // them empty cells.
    EXPECT_EQ(FillOf(sprites, 5), nullptr);
    EXPECT_EQ(FillOf(background, 21), nullptr);
    EXPECT_EQ(FillOf(background, 1)->left, 37);

    const auto labelOf = [](const PanelImage& image, int entry) {
        for (const CellLabel& label : image.labels)
            if (label.entry == entry)
                return std::make_pair(label.x, label.y);
        return std::make_pair(-1, -1);
    };
    // The column is 89 + 4. The row is 16 + 4 = 20 in the lower row, but 16 - 4 = 12 when the cell
    // has the full height.
    EXPECT_EQ(labelOf(both, 21), std::make_pair(93, 20));
    EXPECT_EQ(labelOf(sprites, 21), std::make_pair(93, 12));
    for (const PanelImage* image : {&both, &sprites, &background}) {
        EXPECT_EQ(labelOf(*image, 0), std::make_pair(12, 12));
        // Only entry 0 may stand for the shared colour; a label for 4 or 16 as well would raise
        // this count.
        int shared = 0;
        for (const CellLabel& label : image->labels)
            shared += label.entry % 4 == 0 ? 1 : 0;
        EXPECT_EQ(shared, 1);
        // Nothing reaches the two columns right of the panel or the gaps before each sub-palette.
        for (const CellFill& fill : image->fills) {
            EXPECT_LE(fill.right, PANEL_WIDTH);
            // Column 30 is the first one after the double cell, whose right edge is exclusive.
            for (int gap : {30, 82, 134, 186})
                EXPECT_FALSE(fill.left <= gap && gap < fill.right) << fill.entry;
        }
    }
    // One shared fill plus twelve own cells for each half shown: 1 + 2 * 12 and 1 + 12.
    EXPECT_EQ(both.fills.size(), 25u);
    EXPECT_EQ(sprites.fills.size(), 13u);
}

TEST(PanelBand, BothHalvesAreThirtyTwoHighOneHalfSixtyFour)
{
    EXPECT_TRUE(InPanelBand(0, 0, 0, 16));
    EXPECT_TRUE(InPanelBand(237, 31, 0, 16));
    EXPECT_FALSE(InPanelBand(238, 0, 0, 16));
    EXPECT_FALSE(InPanelBand(0, 32, 0, 16));
    // A fraction left of the edge must miss, which it would not if the offset were cut to a whole
    // number first.
    EXPECT_FALSE(InPanelBand(-0.5, 0, 0, 16));
    for (int type : {1, 2}) {
        EXPECT_TRUE(InPanelBand(10, 63, type, 16)) << type;
        EXPECT_FALSE(InPanelBand(10, 64, type, 16)) << type;
    }
}

TEST(GridColour, CellsRunRowByRowAndNothingOutside)
{
    EXPECT_EQ(GridColourAt(0, 0, 8), 0);
    // 111.9 is still in column 13, whose cell spans 104 up to but not including 112.
    EXPECT_EQ(GridColourAt(13 * 8 + 7.9, 0, 8), 0x0D);
    EXPECT_EQ(GridColourAt(0, 3 * 8, 8), 0x30);
    // The last point inside: column 15, row 3, so 3 * 16 + 15 = 63. The next two checks step just
    // past the right and bottom edges.
    EXPECT_EQ(GridColourAt(127.9, 31.9, 8), 0x3F);
    EXPECT_EQ(GridColourAt(128, 0, 8), std::nullopt);
    EXPECT_EQ(GridColourAt(0, 32, 8), std::nullopt);
    EXPECT_EQ(GridColourAt(-1, 0, 8), std::nullopt);
    EXPECT_EQ(GridColourAt(0, 0, 0), std::nullopt);
    EXPECT_EQ(GridWrittenColour(0x0D), 0x0F);
    // Only $0D itself is replaced; other colours ending in D are written as they are.
    EXPECT_EQ(GridWrittenColour(0x1D), 0x1D);
}

TEST(PanelPress, PlainClickSelectsTheEntryAlone)
{
    // Three entries start selected, so the test also shows that a plain press clears flags other
    // than the active one's.
    PanelSelection selection = Selected(9, {2, 5, 9});
    const PanelOutcome outcome = PanelInput(selection, 6, PRESS, 3);
    EXPECT_EQ(selection.active, 6);
    EXPECT_EQ(Flags(selection), std::vector<int>{6});
    EXPECT_EQ(outcome.subpal, 1);
    EXPECT_FALSE(outcome.copy);
    EXPECT_FALSE(outcome.spritesFollow);
}

TEST(PanelPress, CtrlTogglesAndMovesTheActiveEntryOnlyWhenItsFlagClears)
{
    struct Case {
        PanelSelection before;
        int entry;
        int active;
        std::vector<int> flags;
    };
    // In turn: clearing 5 makes 2 active although 9 was active and stays selected; clearing the
    // last entry falls back to 0; adding 21 leaves 9 active.
    const Case cases[] = {
        {Selected(9, {2, 5, 9}), 5, 2, {2, 9}},
        {Selected(7, {7}), 7, 0, {0}},
        {Selected(9, {2, 9}), 21, 9, {2, 9, 21}},
    };
    for (const Case& c : cases) {
        // PanelInput changes its argument, so each case works on a copy.
        PanelSelection selection = c.before;
        PanelInput(selection, c.entry, CTRL_PRESS, 3);
        EXPECT_EQ(selection.active, c.active) << c.entry;
        EXPECT_EQ(Flags(selection), c.flags) << c.entry;
        // Holding Ctrl on later steps leaves the toggled flag alone.
        PanelInput(selection, c.entry, {.held = true, .ctrl = true}, 3);
        EXPECT_EQ(Flags(selection), c.flags) << c.entry;
    }
}

TEST(PanelPress, DragAddsEntriesAndKeepsTheFirstActive)
{
    // A new selection has entry 0 active but no flag set, so the press on 1 is what puts the first
    // entry in the list.
    PanelSelection selection;
    PanelInput(selection, 1, PRESS, 3);
    PanelInput(selection, 2, DRAG, 3);
    PanelInput(selection, 3, DRAG, 3);
    EXPECT_EQ(selection.active, 1);
    EXPECT_EQ(Flags(selection), (std::vector<int>{1, 2, 3}));
    // Up again, nothing changes.
    PanelInput(selection, 9, {}, 3);
    // With neither pressed nor held set, merely pointing at entry 9 must not select it.
    EXPECT_EQ(Flags(selection), (std::vector<int>{1, 2, 3}));
}

TEST(PanelPress, ShiftCopiesIntoTheClickedEntryAndSpritesFollowInTheOamModule)
{
    PanelSelection selection = Selected(2, {2});
    PanelOutcome outcome = PanelInput(selection, 7, {.pressed = true, .held = true, .shift = true}, 3);
    EXPECT_TRUE(outcome.copy);
    EXPECT_EQ(selection.active, 7);

    selection = Selected(0, {0});
    // In module 2 the sprites follow. Entry 22 is the sprite half's entry 6, so its sub-palette
    // within the half is 1, not 5.
    outcome = PanelInput(selection, 22, PRESS, 2);
    EXPECT_TRUE(outcome.spritesFollow);
    EXPECT_EQ(outcome.subpal, 1);
    // An entry of -1 returns the default outcome before the selection is touched, so 22 stays
    // active.
    EXPECT_FALSE(PanelInput(selection, -1, PRESS, 2).spritesFollow);
    EXPECT_EQ(selection.active, 22);
}

TEST(Bars, HitInOrderWithGraceAboveAndBelow)
{
    // The fields are left edges, width 21, height 256 and top 40. Bar 0 therefore covers 483 to
    // 504 with both ends included, and 505 falls in the gap before 510.
    const BarGeometry bars{{483, 510, 536, 562, 588, 614}, 21, 256, 40};
    EXPECT_EQ(BarAt(483, 40, bars), 0);
    EXPECT_EQ(BarAt(504, 40, bars), 0);
    EXPECT_EQ(BarAt(505, 40, bars), -1);
    EXPECT_EQ(BarAt(614 + 21, 40, bars), 5);
    // The grace band is six rows: 34 is 40 - 6 and hits, 33 misses. Below, 302 is the last row
    // that hits.
    EXPECT_EQ(BarAt(590, 34, bars), 4);
    EXPECT_EQ(BarAt(590, 33, bars), -1);
    EXPECT_EQ(BarAt(590, 40 + 256 + 6, bars), 4);
    EXPECT_EQ(BarAt(590, 40 + 256 + 7, bars), -1);
}

TEST(Bars, ValueIsTopMinusOffsetClampedAndUnrounded)
{
    // Rows 34 and 301 lie in the grace band, where the unclamped values would be 261 and -6.
    const std::pair<double, double> cases[]
        = {{40, 255}, {34, 255}, {40 + 255, 0}, {40 + 261, 0}, {40.5, 254.5}, {168, 127}};
    for (auto [y, value] : cases)
        EXPECT_DOUBLE_EQ(BarValue(y, 40), value) << y;
}

TEST(Bars, MarkerRowsFromTheTop)
{
    // Hue, saturation and value in whole steps; red, green and blue as they are.
    EXPECT_EQ(MarkerY(HsvMarker(1.0), 40), 40);
    EXPECT_EQ(MarkerY(HsvMarker(0.0), 40), 40 + 255);
    // Half of 255 is 127.5, floored to 127, so the marker sits 255 - 127 = 128 rows down; 0.3
    // gives 76.5 and is floored to 76.
    EXPECT_EQ(MarkerY(HsvMarker(0.5), 40), 40 + 128);
    EXPECT_EQ(MarkerY(HsvMarker(0.3), 40), 40 + 255 - 76);
    EXPECT_EQ(MarkerY(HsvMarker(1.5), 40), 40);
    EXPECT_EQ(MarkerY(255, 40), 40);
    EXPECT_EQ(MarkerY(0, 40), 40 + 255);
    // MarkerY does no rounding of its own, so an unrounded channel value keeps its half row.
    EXPECT_DOUBLE_EQ(MarkerY(127.5, 40), 40 + 127.5);
}

TEST(Bars, TheHueBarStartsOneRowHigherAndAllEndTogether)
{
    EXPECT_DOUBLE_EQ(HueSegment(0, 40, 256).top, 39);
    EXPECT_DOUBLE_EQ(HueSegment(5, 40, 256).bottom, 40 + 255);
    // Neighbouring segments have to share their border exactly, or the gradient would show a seam
    // or an overlap.
    for (int k = 1; k < HUE_SEGMENTS; ++k)
        EXPECT_DOUBLE_EQ(HueSegment(k, 40, 256).top, HueSegment(k - 1, 40, 256).bottom) << k;
    EXPECT_DOUBLE_EQ(HueSegment(1, 40, 256).top, 40 + 256.0 / 6 - 1);
    EXPECT_DOUBLE_EQ(BarSpan(40, 256).top, 40);
    EXPECT_DOUBLE_EQ(BarSpan(40, 256).bottom, 40 + 255);
}

TEST(PanelImageFills, EachFillCoversItsCellsRightAndBottomExclusive)
{
    // The second fill runs past the 240 x 32 image on two sides; only columns 238 and 239 of rows
    // 30 and 31 are left of it.
    const std::vector<CellFill> fills{{0, 0, 0, 2, 32}, {5, 238, 30, 250, 40}};
    // Red is the low byte of a colour: 0x332211 becomes the bytes 11, 22, 33, and 0x0000FF is pure
    // red.
    const std::vector<uint8_t> image = FillCells(fills, {0x332211, 0x0000FF}, PANEL_IMAGE_WIDTH, PANEL_IMAGE_HEIGHT);
    const auto at = [&](int x, int y) {
        const auto start = image.begin() + 4 * (y * PANEL_IMAGE_WIDTH + x);
        return std::vector<uint8_t>(start, start + 4);
    };
    struct Case {
        int x, y;
        std::vector<uint8_t> rgba;
    };
    const Case cases[] = {
        {0, 0, {0x11, 0x22, 0x33, 255}},
        {1, 31, {0x11, 0x22, 0x33, 255}},
        {2, 0, {0, 0, 0, 0}},    // the right edge is the next cell's
        {239, 31, {0xFF, 0, 0, 255}},  // a fill past the image keeps its part on it
        {239, 29, {0, 0, 0, 0}},
    };
    // Stops the test on a wrong size, since the lookups below index the buffer without a check.
    ASSERT_EQ(image.size(), static_cast<size_t>(PANEL_IMAGE_WIDTH * PANEL_IMAGE_HEIGHT * 4));
    for (const Case& each : cases)
        EXPECT_EQ(at(each.x, each.y), each.rgba) << each.x << "," << each.y;
}

}  // namespace
