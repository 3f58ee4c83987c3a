// The panel's overlays from what a user sees: the marker on the sub-palette an entry opens, frames
// that fit their cells in each panel type, and the grid's read-out at its edges.

#include "palette/kernels/PanelDrawing.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using namespace qor::palette;

constexpr PanelPlace PLACE{1, 296, 248, 8};

bool operator==(Corners a, Corners b) { return std::tie(a.x1, a.y1, a.x2, a.y2) == std::tie(b.x1, b.y1, b.x2, b.y2); }

TEST(SubpaletteMarker, MarksTheSubpaletteAnEntryOpens)
{
    // Entry, panel type, expected x and y offset from the panel's top.
    const std::tuple<int, int, int, int> cases[]
        = {{0, 0, 37, 0}, {1, 0, 37, 0}, {3, 0, 37, 0}, {4, 0, 89, 0}, {8, 2, 141, 0}, {12, 0, 193, 0}, {15, 0, 193, 0},
            {16, 0, 37, 16}, {20, 0, 89, 16}, {22, 0, 89, 16}, {28, 0, 193, 16}, {22, 1, 89, 0}, {31, 1, 193, 0}};
    for (auto [entry, type, x, dy] : cases) {
        const Point marker = SubpaletteMarker(entry, type, PLACE);
        EXPECT_EQ(marker.x, x) << entry << " type " << type;
        EXPECT_EQ(marker.y, PLACE.y + dy) << entry << " type " << type;
    }
}

TEST(SelectionFrame, TheSharedColourIsTheDoubleCellInEveryType)
{
    for (int type : {0, 1, 2}) {
        for (int entry : {0, 4, 16, 28}) {
            const Corners frame = SelectionFrame(entry, type, PLACE);
            EXPECT_TRUE(frame == (Corners{1, 296, 31, 328})) << entry << " type " << type;
            EXPECT_EQ(frame.x2 - frame.x1 + 1, 31);
            EXPECT_EQ(frame.y2 - frame.y1 + 1, 33);
        }
    }
}

TEST(SelectionFrame, OwnColoursAreFramedInTheirRow)
{
    const std::tuple<int, int, Corners> cases[] = {
        {1, 0, {37, 296, 53, 311}},    // upper row of both halves
        {21, 0, {89, 312, 105, 327}},  // lower row
        {21, 1, {89, 296, 105, 327}},  // the sprite half alone: its single row
        {5, 2, {89, 296, 105, 327}},
        {15, 0, {223, 296, 239, 311}},
    };
    for (auto [entry, type, expected] : cases) {
        const Corners frame = SelectionFrame(entry, type, PLACE);
        EXPECT_TRUE(frame == expected) << entry << " type " << type << ": " << frame.x1 << "," << frame.y1 << " "
                                       << frame.x2 << "," << frame.y2;
    }
}

TEST(HoverReadOut, NamesTheCellAndStaysInTheGrid)
{
    // Pointer, colour under it.
    const std::tuple<double, double, int> cases[] = {{248, 296, 0x00}, {255.9, 303.9, 0x00}, {256, 296, 0x01},
        {352.5, 296, 0x0D}, {375.9, 327.9, 0x3F}, {376, 327, 0x3F}, {376, 335, 0x3F}, {248, 320, 0x30}};
    for (auto [x, y, colour] : cases)
        EXPECT_EQ(HoveredColour(x, y, PLACE), colour) << x << "," << y;
    EXPECT_EQ(HoverText(0x0D), "$0D\u00BB$0F");
    EXPECT_EQ(HoverText(0x0F), "$0F");
    EXPECT_EQ(HoverText(0x3F), "$3F");
    EXPECT_EQ(HoverText(0x2A), "$2A");
    EXPECT_EQ(HoverTextX(353.7, 8), 351);
    EXPECT_EQ(HoverTextX(248, 8), 247);
    EXPECT_TRUE(HoverFrame(0x11, PLACE) == (Corners{255, 303, 264, 312}));
}

TEST(SelectedColourBox, IsTwelvePixelsSquareOverItsCell)
{
    for (int colour : {0x00, 0x0D, 0x30, 0x3F}) {
        const Corners box = SelectedColourBox(colour, PLACE);
        const int cellX = 248 + colour % 16 * 8;
        const int cellY = 296 + colour / 16 * 8;
        EXPECT_EQ(box.x2 - box.x1 + 1, 12) << colour;
        EXPECT_EQ(box.y2 - box.y1 + 1, 12) << colour;
        EXPECT_EQ(box.x1, cellX - 2) << colour;
        EXPECT_EQ(box.y1, cellY - 2) << colour;
    }
}

}  // namespace
