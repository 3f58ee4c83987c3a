// The CHR view's overlays as numbers and texts: the shown page and sub-palette, the source part,
// the status fields, the Tile tool's marks, both selection frames and the label, the previews'
// click test and the colour's half after a pick.

#include "chr/kernels/ChrOverlays.h"

#include <gtest/gtest.h>

namespace {

using namespace qor::chr;

// The area's origin is not zero and differs between x and y, so an offset that is left out or
// swapped changes the results.
constexpr double A = 300;
constexpr double C = 40;

ChrView View(double zoom, double scrollX = 0, double scrollY = 0) { return {A, C, 256, 256, zoom, scrollX, scrollY}; }
// The same square as the area View gives, with its edges in the order left, right, top, bottom.
const ViewBounds BOUNDS{A, A + 256, C, C + 256};

TEST(ChrView, ShownPageSubpaletteAndSource)
{
    EXPECT_EQ(ShownPage(0), 0);
    EXPECT_EQ(ShownPage(1), 1);
    EXPECT_EQ(ShownPage(2), 2);
    EXPECT_EQ(ShownPage(7), 2);
    // Colours 15 and 16 are the last of the background half and the first of the sprite half, so
    // the step of 4 must fall between them.
    EXPECT_EQ(ViewSubpalette(15, 3), 3);
    EXPECT_EQ(ViewSubpalette(16, 3), 7);
    // The scroll is in screen pixels: 64 at zoom 4 is page pixel 16.
    const SourceRect source = ViewSource(View(4, 64, 32), 256);
    EXPECT_EQ(source.x, 16);
    EXPECT_EQ(source.y, 8);
    EXPECT_EQ(source.w, 64);
    EXPECT_EQ(source.h, 64);
}

// Takes the texts alone, so that they and the colours are checked in separate expectations.
std::vector<std::string> Texts(const std::vector<StatusField>& fields)
{
    std::vector<std::string> texts;
    for (const StatusField& field : fields)
        texts.push_back(field.text);
    return texts;
}

TEST(StatusFields, SevenFieldsInDecimalAndHex)
{
    // Tile 66 is 4 * 16 + 2, hence $42; pixels 21 and 34 are $15 and $22 in the same way.
    const std::vector<StatusField> fields = StatusFields(false, 1, 66, 21, 34);
    EXPECT_EQ(
        Texts(fields), (std::vector<std::string>{"CHR Page 1", "Tile id:", "$42", "x:21", "($15)", "y:34", "($22)"}));
    std::vector<int> colours;
    for (const StatusField& field : fields)
        colours.push_back(field.colour);
    EXPECT_EQ(colours, (std::vector<int>{1, 0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(Texts(StatusFields(false, 2, 255, 127, 127)),
        (std::vector<std::string>{"CHR Page 2", "Tile id:", "$FF", "x:127", "($7F)", "y:127", "($7F)"}));
    // Zero still has two digits.
    EXPECT_EQ(Texts(StatusFields(false, 0, 0, 0, 0))[2], "$00");
}

TEST(StatusFields, NoTileOrAPopupShowsNothing)
{
    // -1 and 256 are the nearest values outside the page on each side; 255 is accepted in the test
    // above.
    EXPECT_TRUE(StatusFields(false, 0, -1, 0, 0).empty());
    EXPECT_TRUE(StatusFields(false, 0, 256, 0, 0).empty());
    EXPECT_TRUE(StatusFields(true, 0, 5, 0, 0).empty());
}

TEST(TileCornerMarks, TwoPixelsOutsideTheTileAndOnlyInsideTheArea)
{
    // Pixel (13, 22) lies in column 1, row 2, whose corner is (32, 64) at zoom 4. Two pixels
    // outside gives 30 and 62, and the far marks start at 32 + 2 + 32 - 8 = 58 and 64 + 2 + 32 - 8
    // = 90. As a pair the band also starts at 64 but is 64 high, so the lower marks move to 122.
    const struct {
        const char* name;
        double zoom, pixelX, pixelY;
        bool pairs;
        std::vector<std::array<double, 3>> marks;  // frame, x - a, y - c
    } cases[] = {
        {"8x8 zoom 4", 4, 13, 22, false, {{0, 30, 62}, {1, 58, 62}, {2, 30, 90}, {3, 58, 90}}},
        {"8x16: the band is 16 high", 4, 13, 22, true, {{0, 30, 62}, {1, 58, 62}, {2, 30, 122}, {3, 58, 122}}},
        {"the first column has no left marks", 4, 3, 22, false, {{1, 26, 62}, {3, 26, 90}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::array<double, 3>> marks;
        // Positions are taken relative to the area, so the table above can be read without its
        // origin.
        for (const CornerMark& mark : TileCornerMarks(View(c.zoom), c.pixelX, c.pixelY, c.pairs))
            marks.push_back({static_cast<double>(mark.frame), mark.x - A, mark.y - C});
        EXPECT_EQ(marks, c.marks);
    }
}

TEST(SelectionsHidden, UnderTheWriteToolOnly)
{
    // These results hold only with 11 as the Write tool and 4 as Pan.
    EXPECT_TRUE(SelectionsHidden(11, 0));
    EXPECT_TRUE(SelectionsHidden(4, 11));
    EXPECT_FALSE(SelectionsHidden(4, 4));
    // Write as the temporary tool has no effect here, because the active tool is not Pan.
    EXPECT_FALSE(SelectionsHidden(7, 11));
}

TEST(TileSelectionFrame, FromTheFirstTilesCornerToPastTheLast)
{
    // Tiles 35 and 2 are cells (3, 2) and (2, 0): at zoom 2 the frame runs from column 2 at 32 to
    // past column 3 at 64, and down to 3 * 16 = 48. With scroll 40 at zoom 4, tiles 0 and 1 cover
    // -40 to 24, of which 0 to 24 is left; with scroll 200 they end at -136 and no frame remains.
    const struct {
        const char* name;
        ChrView view;
        int first, second;
        bool pairs;
        std::optional<Frame> frame;
    } cases[] = {
        {"tile 17, zoom 3", View(3), 17, 17, false, Frame{A + 24, A + 48, C + 24, C + 48}},
        {"corners either way", View(2), 35, 2, false, Frame{A + 32, A + 64, C, C + 48}},
        {"the same the other way", View(2), 2, 35, false, Frame{A + 32, A + 64, C, C + 48}},
        {"an 8x16 cell is twice as high", View(2), 17, 17, true, Frame{A + 16, A + 32, C + 16, C + 48}},
        {"scrolled partly out: cut at the edge", View(4, 40, 0), 0, 1, false, Frame{A, A + 24, C, C + 32}},
        {"scrolled wholly out", View(4, 200, 0), 0, 1, false, std::nullopt},
        {"no selection", View(4), -1, 3, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TileSelectionFrame(c.view, BOUNDS, c.first, c.second, c.pairs), c.frame);
    }
}

TEST(PixelSelectionOverlay, TheFrameAndWhileHeldItsSize)
{
    // Both corners on one pixel still select that pixel: at zoom 4 it covers 20 to 24 and 28 to
    // 32. Its top is more than 8 below the view's, so the label goes above.
    const PixelSelectionMarks one = PixelSelectionOverlay(View(4), BOUNDS, {5, 7, 5, 7}, true);
    EXPECT_EQ(one.frame, (Frame{A + 20, A + 24, C + 28, C + 32}));
    ASSERT_TRUE(one.label.has_value());
    EXPECT_EQ(one.label->text, "1x1");
    EXPECT_EQ(one.label->x, A + 20);
    EXPECT_EQ(one.label->y, C + 28);
    EXPECT_FALSE(one.label->topAligned);

    // Row 1 starts only 4 pixels below the view's top, too little for the label, so it is
    // top-aligned. The size counts both corner pixels: 16 - 5 + 1 = 12 and 5 - 1 + 1 = 5.
    const PixelSelectionMarks high = PixelSelectionOverlay(View(4), BOUNDS, {5, 1, 16, 5}, true);
    EXPECT_EQ(high.label->text, "12x5");
    EXPECT_TRUE(high.label->topAligned);

    EXPECT_FALSE(PixelSelectionOverlay(View(4), BOUNDS, {5, 7, 5, 7}, false).label.has_value());
    // A single -1 among valid coordinates cancels both the frame and the label, even with the
    // button held.
    const PixelSelectionMarks none = PixelSelectionOverlay(View(4), BOUNDS, {5, -1, 5, 7}, true);
    EXPECT_FALSE(none.frame.has_value());
    EXPECT_FALSE(none.label.has_value());
}

TEST(PixelSelectionOverlay, ScrolledPartlyOutTheLabelCountsTheVisiblePart)
{
    // Pixels 8-19 across at zoom 4, scrolled 48: screen 32-80 less 48, cut at the left edge.
    const PixelSelectionMarks marks = PixelSelectionOverlay(View(4, 48, 0), BOUNDS, {8, 20, 19, 24}, true);
    // Of the range -16 to 32 only 0 to 32 is visible, and 32 / 4 = 8 pixels is what the label
    // reads; the rows 20 to 24 are uncut and count 5.
    EXPECT_EQ(marks.frame, (Frame{A, A + 32, C + 80, C + 100}));
    EXPECT_EQ(marks.label->text, "8x5");
}

TEST(PreviewAt, EdgesIncludedAndPageTwoOnlyInMmc5Mode)
{
    // The three rectangles stand one below the other with gaps between them, so a point can miss
    // all of them.
    const std::array<std::array<double, 4>, 3> previews{{{10, 20, 74, 84}, {10, 105, 74, 169}, {10, 190, 74, 254}}};
    EXPECT_EQ(PreviewAt(previews, false, 10, 20), 0);
    EXPECT_EQ(PreviewAt(previews, false, 74, 84), 0);
    EXPECT_EQ(PreviewAt(previews, false, 74, 169), 1);
    EXPECT_EQ(PreviewAt(previews, false, 75, 100), -1);
    // This point is inside page 2's rectangle, so only the mode makes the difference between this
    // result and the next.
    EXPECT_EQ(PreviewAt(previews, false, 40, 200), -1);
    EXPECT_EQ(PreviewAt(previews, true, 40, 200), 2);
}

TEST(PickedPageColour, KeepsItsPlaceAndMovesHalf)
{
    // The first two move a colour to the other half and back, 5 to 21 and 21 to 5; the last two
    // leave it where it already is.
    EXPECT_EQ(PickedPageColour(5, true), 21);
    EXPECT_EQ(PickedPageColour(21, false), 5);
    EXPECT_EQ(PickedPageColour(21, true), 21);
    EXPECT_EQ(PickedPageColour(0, false), 0);
}

// A full page of unmapped marks, so that each test maps only the characters it sets itself.
std::u32string Unmapped() { return std::u32string(256, U'\u25A0'); }

TEST(TblMapping, ShownInKeyAssignmentWithTheWriteToolInEffect)
{
    EXPECT_TRUE(TblOverlayShown(true, 11, 0));
    EXPECT_TRUE(TblOverlayShown(true, 4, 11));
    // Tool 1 is neither Write nor Pan, so the temporary Write tool does not count; in the next
    // line the mode alone is what hides the overlay.
    EXPECT_FALSE(TblOverlayShown(true, 1, 11));
    EXPECT_FALSE(TblOverlayShown(false, 11, 11));
}

TEST(TblMapping, LabelsAtTheirCellsCornerInPageOrder)
{
    // At zoom 2 a cell is 16 wide: 0x41 is cell (1, 4) at (16, 64), and 17 is cell (1, 1) at (16,
    // 16). They are set out of order, yet the labels must come in page order.
    std::u32string map = Unmapped();
    map[0x41] = U'A';
    map[17] = U' ';
    map[15] = U'z';
    // A view 247 wide at zoom 2: tile 15's cell starts at 240, within 8 pixels of the right edge.
    const ChrView narrow{A, C, 247, 256, 2, 0, 0};
    // The limit on the right is 247 - 8 = 239, so tile 15 at 240 has no label. Passing pairs as
    // true shows that the labels keep to the 8x8 cells.
    const TblOverlay overlay = TblMapping(narrow, BOUNDS, map, -1, true);
    EXPECT_FALSE(overlay.nothingMapped);
    EXPECT_EQ(overlay.labels, (std::vector<TblLabel>{{"sp\r\n\t\t\t\t\tce", A + 16, C + 16}, {"A", A + 16, C + 64}}));
    EXPECT_FALSE(overlay.frame.has_value());
    // Scrolled, a cell that starts left of the view is not labelled.
    EXPECT_EQ(TblMapping(View(2, 16, 0), BOUNDS, map, -1, false).labels.size(), 3u);
    // With scroll 16, column 1 starts exactly on the edge and keeps its labels; with 18 it starts
    // at -2, and only tile 15 at 222 is left.
    EXPECT_EQ(TblMapping(View(2, 18, 0), BOUNDS, map, -1, false).labels.size(), 1u);
}

TEST(TblMapping, NothingMappedAndTheFrameOfTheTileBeingAssigned)
{
    // Scroll 8 at zoom 4 puts cell 0 at -8 to 24, cut to 0 to 24; scroll 64 puts its right edge at
    // -32, so there is no frame.
    const struct {
        const char* name;
        ChrView view;
        int cell;
        bool pairs;
        std::optional<Frame> frame;
    } cases[] = {
        {"tile 5, zoom 1", View(1), 5, false, Frame{A + 40, A + 48, C, C + 8}},
        {"in 8x16 from cell 2, 16 high", View(1), 2, true, Frame{A + 16, A + 24, C, C + 16}},
        {"partly out: clipped", View(4, 8, 0), 0, false, Frame{A, A + 24, C, C + 32}},
        {"wholly out", View(4, 64, 0), 0, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TblOverlay overlay = TblMapping(c.view, BOUNDS, Unmapped(), c.cell, c.pairs);
        // The frame does not depend on the characters: it is there even when the map is wholly
        // unmapped.
        EXPECT_TRUE(overlay.nothingMapped);
        EXPECT_TRUE(overlay.labels.empty());
        EXPECT_EQ(overlay.frame, c.frame);
    }
}

}  // namespace
