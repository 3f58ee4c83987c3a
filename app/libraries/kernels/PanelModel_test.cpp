// The library panel's kernels: the window's clamp and scrolling, the clicked row, the list's places,
// the overlapping slot ranges and the palette pane with its slot bar, at the layout's real values.

#include "libraries/kernels/PanelModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libraries/kernels/LibraryModel.h"
#include "palette/kernels/PanelModel.h"

namespace {

using namespace qor::libraries;

// libx 46, liby 54, workspace_y 42, canvashei 240.
constexpr PanelGeometry GEOMETRY{46, 54, 143, 30, 12, 42, 240};
// In field order: contentX, rightAreaX, workspaceY, headerHeight. The slot bar is therefore
// centred at 189 + (549 - 189) / 2 = 369.
constexpr PaneGeometry PANE{189, 549, 42, 12};

struct WindowCase {
    const char* name;
    // Filled as size, rows, offset, selected, visual. The clamp recomputes `visual` without
    // reading it, so its value here does not matter.
    Window before;
    int offset, selected, visual;
};

TEST(LibraryWindow, TheClampKeepsOffsetAndSelectionInTheLibraryAndTheShownRows)
{
    // Traced for "offset past the end": 20 is cut to 30 - 19 = 11, the selection 25 lies within 11
    // to 29 and stays, and its row is 25 - 11 = 14. In the empty library the selection goes from 5
    // to -1 and then to 0.
    const WindowCase cases[] = {
        {"empty library", {0, 19, 3, 5, 0}, 0, 0, 0},
        {"fewer assets than rows", {10, 19, 1, 4, 0}, 0, 4, 4},
        {"offset past the end", {30, 19, 20, 25, 0}, 11, 25, 14},
        {"negative offset", {30, 19, -2, 0, 0}, 0, 0, 0},
        {"selection past the library", {5, 19, 0, 9, 0}, 0, 4, 4},
        {"selection below the shown rows", {30, 19, 2, 25, 0}, 2, 20, 18},
        {"selection above the shown rows", {30, 19, 6, 2, 0}, 6, 6, 0},
        {"last asset after selecting it, 25 assets", {25, 19, 6, 24, 0}, 6, 24, 18},
    };
    for (const WindowCase& test : cases) {
        // Adds the case's name to a failure message, since the checks below share the same source
        // lines for all cases.
        SCOPED_TRACE(test.name);
        const Window after = ClampWindow(test.before);
        EXPECT_EQ(after.offset, test.offset);
        EXPECT_EQ(after.selected, test.selected);
        EXPECT_EQ(after.visual, test.visual);
    }
}

TEST(LibraryWindow, OneWheelRowMovesTheWindowAndTheClampPullsTheSelectionAlong)
{
    // `before` holds the window already scrolled, and the loop then clamps it. Scrolling down from
    // offset 5 with asset 5 selected leaves it at row -1, and the clamp moves it to 6; scrolling
    // up from the bottom row pulls 23 back to 4 + 18 = 22.
    const WindowCase cases[] = {
        // Raised to 1 and brought straight back: a short library never scrolls.
        {"down, 10 assets", ScrollDown({10, 19, 0, 3, 3}), 0, 3, 3},
        {"down from the top row", ScrollDown({30, 19, 5, 5, 0}), 6, 6, 0},
        {"down at the end", ScrollDown({30, 19, 11, 12, 1}), 11, 12, 1},
        {"up from the bottom row", ScrollUp({30, 19, 5, 23, 18}), 4, 22, 18},
        {"up at the top", ScrollUp({30, 19, 0, 4, 4}), 0, 4, 4},
    };
    for (const WindowCase& test : cases) {
        SCOPED_TRACE(test.name);
        const Window after = ClampWindow(test.before);
        EXPECT_EQ(after.offset, test.offset);
        EXPECT_EQ(after.selected, test.selected);
        EXPECT_EQ(after.visual, test.visual);
    }
    // Before the clamp the selection stays where it was and its row may leave the window.
    const Window scrolled = ScrollUp({30, 19, 5, 23, 18});
    EXPECT_EQ(scrolled.selected, 23);
    // 23 - 4 = 19, one past the last shown row, 18: a window drawn before the clamp would mark a
    // row outside the list.
    EXPECT_EQ(scrolled.visual, 19);
}

TEST(LibraryWindow, AClickSelectsInTheNameColumnEdgesIncluded)
{
    // The name column runs from 46 to 46 + 143 = 189 and from 54 to 54 + 240 - 12 = 282. Points on
    // these edges hit and points one pixel outside do not; 65.9 is still row 0 and 66 starts row
    // 1.
    struct Case {
        double x, y;
        int offset;
        std::optional<int> row;
    } const cases[] = {
        {46, 54, 0, 0},
        {189, 54, 0, 0},
        {46, 65.9, 0, 0},
        {100, 66, 0, 1},
        {100, 66, 6, 7},
        {189, 282, 0, 19},  // the bottom edge, below the last row: the clamp takes it to the last
        {190, 100, 0, std::nullopt},
        {45, 100, 0, std::nullopt},
        {100, 53, 0, std::nullopt},
        {100, 283, 0, std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.x) + ", " + std::to_string(test.y));
        // The result includes the offset: the same click at y 66 gives 1 in an unscrolled list and
        // 7 with offset 6.
        EXPECT_EQ(RowAt(test.x, test.y, GEOMETRY, test.offset), test.row);
    }
    // A click below the last of five assets selects the last.
    Window window{5, 19, 0, *RowAt(100, 200, GEOMETRY, 0), 0};
    // The click at y 200 falls into row 12, as 146 / 12 rounds down, and the clamp brings it to
    // the last of the five, index 4. The optional can be read unchecked above because the point
    // lies inside the name column.
    EXPECT_EQ(ClampWindow(window).selected, 4);
}

TEST(LibraryPanelLayout, EveryPlaceOfTheListAtTheLayoutsValues)
{
    // The values are compared exactly although they are doubles, which works because the geometry
    // is in whole pixels and the halves are rounded down.
    const PanelLayout layout = LayoutPanel(GEOMETRY);
    const auto expectBox = [](const Box& box, Box expected) {
        EXPECT_EQ(box.left, expected.left);
        EXPECT_EQ(box.top, expected.top);
        EXPECT_EQ(box.right, expected.right);
        EXPECT_EQ(box.bottom, expected.bottom);
    };
    expectBox(layout.background, {47, 54, 252, 282});
    EXPECT_EQ(layout.headerY, 43);
    // 46 + 71 + 3, where 71 is half of 143 rounded down.
    EXPECT_EQ(layout.titleX, 120);
    EXPECT_EQ(layout.sizeHeaderX, 208);
    EXPECT_EQ(layout.slotHeaderX, 239);
    EXPECT_EQ(layout.nameX, 50);
    // One pixel right of the size header's centre at 208, whereas the slot header and the slot
    // labels share 239. The difference is part of the layout, so the two size places must not be
    // merged.
    EXPECT_EQ(layout.sizeX, 209);
    EXPECT_EQ(layout.slotX, 239);
    EXPECT_EQ(layout.markX, 255);
    EXPECT_EQ(layout.firstRowY, 57);
    expectBox(layout.outlines[0], {49, 56, 190, 65});
    expectBox(layout.outlines[1], {196, 56, 220, 65});
    expectBox(layout.outlines[2], {226, 56, 250, 65});
    // Three rows of 12 move top and bottom by 36, from 56 and 65 to 92 and 101; left and right
    // stay.
    expectBox(AtRow(layout.outlines[2], 3, 12), {226, 92, 250, 101});
    EXPECT_EQ(layout.separatorX[0], 193);
    EXPECT_EQ(layout.separatorX[1], 223);
    // 42 + 12 - 1: the separators start one pixel above the list area's top at 54 and end on its
    // bottom edge, 282.
    EXPECT_EQ(layout.separatorTop, 53);
    EXPECT_EQ(layout.separatorBottom, 282);
}

TEST(LibraryPanelRows, NamesAreNumberedFromOneAndCutOnlyWhenTooWide)
{
    const std::string longName = "a name of many more than twenty characters";
    EXPECT_EQ(NumberedName(0, "Default CHR 0"), "1: Default CHR 0");
    // "12: " uses 4 of the 20 characters, which leaves 16 of the name before the mark. The width
    // is a number the caller has measured, so a test can pass 144 without any font.
    EXPECT_EQ(FittedName(NumberedName(11, longName), 144, 143), "12: a name of many m...");
    // A width equal to the column's still fits, and the text stays whole although it has far more
    // than 20 characters. In the accented case below, "1: " takes 3 characters and leaves 17 of
    // the 20 letters.
    EXPECT_EQ(FittedName(NumberedName(11, longName), 143, 143), "12: " + longName);
    // Characters, not bytes: a cut never splits a character.
    EXPECT_EQ(FittedName("1: \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
                  200, 143),
        "1: \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
        "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9...");
    // Only the CHR kind gets the "K"; the palette's size is a bare count.
    EXPECT_EQ(SizeText(CHR_KIND, 4), "4K");
    EXPECT_EQ(SizeText(PALETTE_KIND, 4), "4");
}

TEST(LibraryPanelRows, OverlappingSlotRangesConflictOnBothSides)
{
    struct Case {
        const char* name;
        // The position in `slots` is the slot and the value there the asset; `sizes` and
        // `conflicts` go by asset. In "a later range reaching back" asset 1 covers slots 3 to 6
        // and asset 0 only slot 5, so the lower-numbered asset is the one bound further on.
        std::vector<int> slots, sizes;
        std::vector<bool> conflicts;
    } const cases[] = {
        {"slot 0 size 4 and slot 3", {0, -1, -1, 1, -1, -1, -1, -1}, {4, 1}, {true, true}},
        {"slot 0 size 4 and slot 4", {0, -1, -1, -1, 1, -1, -1, -1}, {4, 1}, {false, false}},
        {"an asset alone", {0, -1, -1, -1, -1, -1, -1, -1}, {8}, {false}},
        {"an unbound asset inside a range", {0, -1, -1, -1, -1, -1, -1, -1}, {4, 2}, {false, false}},
        // The first overlap found does not end the scan: the last binding overlaps too.
        {"three overlapping", {0, 1, -1, -1, -1, -1, -1, 2}, {8, 1, 1}, {true, true, true}},
        {"a later range reaching back", {-1, -1, -1, 1, -1, 0, -1, -1}, {1, 4}, {true, true}},
        {"an entry past the library", {0, -1, 5, -1, -1, -1, -1, -1}, {4}, {false}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // One call must mark both partners of an overlap. For "three overlapping" asset 0 covers
        // slots 0 to 7 and meets the others at 1 and 7, while those two do not meet each other and
        // are marked through asset 0 alone.
        EXPECT_EQ(Conflicts(test.slots, test.sizes), test.conflicts);
    }
}

TEST(LibraryPanelRows, TheMarkBlinksHalfASecondOnAndOff)
{
    // The switch falls exactly on the half second: 2 x 0.49 rounds down to 0, which is even and
    // shown, and 2 x 0.5 gives 1, hidden. At 7.6 the number is 15, odd again.
    const std::pair<double, bool> cases[]
        = {{0, true}, {0.49, true}, {0.5, false}, {0.99, false}, {1.0, true}, {7.6, false}};
    for (const auto& [timer, shown] : cases)
        EXPECT_EQ(MarkShown(timer), shown) << timer;
}

TEST(PalettePane, SubpalettesFillTwoColumnsOfFourRows)
{
    const SubpaletteLayout first = LayoutSubpalette(PANE, 0);
    // The middle of the four cells without the first one's shift: they start at 189 + 10 = 199,
    // and two cells of 30 lead to 259.
    EXPECT_EQ(first.caption.x, 259);
    EXPECT_EQ(first.caption.y, 44);
    const SwatchCell& bg = first.cells[0];
    EXPECT_EQ(bg.fill.left, 196);
    EXPECT_EQ(bg.fill.top, 54);
    EXPECT_EQ(bg.fill.right, 226);
    EXPECT_EQ(bg.fill.bottom, 84);
    // 12 right of the unshifted left edge and 10 below the top, not the cell's middle, to leave
    // room for the second text below it. The other cells use their middle, as 229 + 15 = 244
    // shows.
    EXPECT_EQ(bg.hex.x, 211);
    EXPECT_EQ(bg.hex.y, 64);
    // An ASSERT, because the next lines read the optional; with an EXPECT the test would go on and
    // read an empty one.
    ASSERT_TRUE(bg.bg.has_value());
    EXPECT_EQ(bg.bg->x, 212);
    EXPECT_EQ(bg.bg->y, 76);
    const SwatchCell& second = first.cells[1];
    EXPECT_EQ(second.fill.left, 229);
    EXPECT_EQ(second.fill.right, 259);
    EXPECT_EQ(second.hex.x, 244);
    EXPECT_EQ(second.hex.y, 69);
    EXPECT_FALSE(second.bg.has_value());

    const double rows[] = {54, 102, 150, 198};
    for (int index = 0; index < 8; ++index) {
        SCOPED_TRACE(index);
        const SubpaletteLayout layout = LayoutSubpalette(PANE, index);
        // Adding 3 undoes the first cell's shift to the left and gives the column's real start.
        // The second column lies 4 x 30 + 15 = 135 further right, at 334.
        EXPECT_EQ(layout.cells[0].fill.left + 3, index < 4 ? 199 : 334);
        EXPECT_EQ(layout.cells[0].fill.top, rows[index % 4]);
    }
}

TEST(PalettePane, TheSlotBarsBoxesNamesAndOccupantTexts)
{
    const std::vector<SlotPlace> bar = LayoutSlotBar(PANE, 8);
    // Stops the test when places are missing, since the loop indexes the vector without a check.
    ASSERT_EQ(bar.size(), 8U);
    // The pitch is 60 around the centre 369: two boxes start at 249 and 309, two at 369 and 429.
    const double lefts[] = {249, 309, 369, 429};
    for (int slot = 0; slot < 8; ++slot) {
        SCOPED_TRACE(slot);
        const SlotPlace& place = bar[static_cast<size_t>(slot)];
        const bool top = slot < 4;
        EXPECT_EQ(place.box.left, lefts[slot % 4]);
        EXPECT_EQ(place.box.right, lefts[slot % 4] + 56);
        EXPECT_EQ(place.box.top, top ? 247 : 266);
        EXPECT_EQ(place.box.bottom, top ? 262 : 281);
        EXPECT_EQ(place.name.x, lefts[slot % 4] + 28);
        // The name sits 2 pixels above the top row's box, 247 - 2, and 3 below the bottom row's,
        // 266 + 15 + 3 = 284.
        EXPECT_EQ(place.name.y, top ? 245 : 284);
        // Three pixels right of the name's centre, because the text is centred in the box less 6
        // pixels at its left: (249 + 6 + 305) / 2 = 280.
        EXPECT_EQ(place.occupants.x, lefts[slot % 4] + 31);
        EXPECT_EQ(place.occupants.y, top ? 257 : 275);
    }
}

TEST(PalettePane, OccupantsCoverTheirRangeAndOverlapsAreFlagged)
{
    using Texts = std::vector<std::string>;
    using Flags = std::vector<bool>;
    struct Case {
        const char* name;
        // Slots are the outer list and assets the inner values, as in the conflict cases. Size 4
        // at slots 0 and 2 covers 0 to 3 and 2 to 5, so slots 2 and 3 list both assets and are
        // flagged. Texts(8) and Flags(8) stand for eight empty texts and eight false flags.
        std::vector<int> slots, sizes;
        Texts texts;
        Flags overlaps;
    } const cases[] = {
        {"nothing bound", {-1, -1, -1, -1, -1, -1, -1, -1}, {4}, Texts(8), Flags(8)},
        {"size 4 at bg3 runs on into the sprite half", {-1, -1, 0, -1, -1, -1, -1, -1}, {4},
            {"", "", "1", "1", "1", "1", "", ""}, Flags(8)},
        {"size 4 at bg1 and at bg3", {0, -1, 1, -1, -1, -1, -1, -1}, {4, 4},
            {"1", "1", "1, 2", "1, 2", "2", "2", "", ""}, {false, false, true, true, false, false, false, false}},
        {"size 4 at sp3 stops at the last slot", {-1, -1, -1, -1, -1, -1, 0, -1}, {4},
            {"", "", "", "", "", "", "1", "1"}, Flags(8)},
        {"an entry past the library", {3, -1, -1, -1, -1, -1, -1, -1}, {4}, Texts(8), Flags(8)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The result has one entry per slot, empty ones included. Comparing whole lists below
        // therefore checks their length as well, and a range bound at slot 6 with size 4 must fill
        // only 6 and 7.
        const std::vector<Occupant> occupants = Occupants(test.slots, test.sizes);
        Texts texts;
        Flags overlaps;
        for (const Occupant& occupant : occupants) {
            texts.push_back(occupant.text);
            overlaps.push_back(occupant.overlap);
        }
        EXPECT_EQ(texts, test.texts);
        EXPECT_EQ(overlaps, test.overlaps);
    }
}

TEST(PalettePane, StoredBytesPastTheSystemColoursShowTheLastAndLightOnesTakeDarkText)
{
    // 0x3F is the last of the 64 colours and passes unchanged, 0x40 is the first byte to be
    // capped, and 0xFF is the largest a byte can hold.
    const std::pair<int, int> swatches[] = {{0x00, 0x00}, {0x3F, 0x3F}, {0x40, 0x3F}, {0x4F, 0x3F}, {0xFF, 0x3F}};
    for (const auto& [stored, shown] : swatches)
        EXPECT_EQ(SwatchColour(stored), shown) << stored;
    // Dark text does not simply start at some colour number: 0x20 and 0x30 take it while 0x2F and
    // 0x3E do not, so a single threshold could not replace the look-up.
    const std::pair<int, bool> texts[] = {{0x30, true}, {0x2F, false}, {0x3E, false}, {0x0F, false}, {0x20, true}};
    for (const auto& [colour, dark] : texts)
        EXPECT_EQ(qor::palette::LabelDark(colour), dark) << colour;
}

}  // namespace
