// The nametable view's cell frames and its pixel-selection overlay on a view written out by hand:
// area at (10, 30), 512 wide, bounds 10-522 across and 30-510 down.

#include "nametable/kernels/NamOverlays.h"

#include <gtest/gtest.h>

namespace {

using namespace qor::nametable;
using qor::chr::Frame;

// Left, right, top, bottom, the same order as the frames; the view below takes x, y, width, height
// instead.
constexpr qor::chr::ViewBounds BOUNDS{10, 522, 30, 510};
constexpr int WRITE = 11, PAN = 4, PENCIL = 0;

qor::chr::ChrView View(double zoom, double scrollX = 0, double scrollY = 0)
{
    return {10, 30, 512, 480, zoom, scrollX, scrollY};
}

// In the first case columns 2 to 4 span 10 + 16 = 26 to 10 + 32 + 8 = 50, the last cell being
// included. With zoom 2 and a scroll of 16, cell 0 ends at 10, exactly on the left bound, and
// gives no frame because touching is not overlapping.
TEST(CellFrame, EitherCornerOrderOneCellAndCutsAtTheBounds)
{
    const struct {
        qor::chr::ChrView view;
        double c1, r1, c2, r2;
        std::optional<Frame> frame;
    } cases[] = {
        {View(1), 2, 3, 4, 5, Frame{26, 50, 54, 78}},
        {View(1), 4, 5, 2, 3, Frame{26, 50, 54, 78}},
        {View(2), 1, 1, 1, 1, Frame{26, 42, 46, 62}},          // 8z square
        {View(2, 16, 0), 0, 0, 0, 0, std::nullopt},            // right edge on nam_area_x
        {View(2, 16, 16), 0, 0, 2, 2, Frame{10, 42, 30, 62}},  // cut at the left and top
        {View(4), 10, 10, 20, 20, Frame{330, 522, 350, 510}},  // cut at the right and bottom
        {View(1), 70, 0, 71, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CellFrame(c.view, BOUNDS, c.c1, c.r1, c.c2, c.r2), c.frame)
            << c.c1 << "," << c.r1 << "-" << c.c2 << "," << c.r2 << " zoom " << c.view.zoom;
    }
}

// The temporary tool counts only under Pan: Pan over Write shows the cursor, while Pencil with
// Write as the temporary tool does not.
TEST(CellFrames, WriteCursorOnlyWithWriteInEffectAndCellsSelected)
{
    CellSelections selected;
    selected.tileSelection = {2, 2, 5, 4};
    selected.left = 2;
    selected.top = 2;
    selected.writeCursor = {1, 0};
    // Cursor offset (1, 0) from the selection's corner (2, 2) is cell (3, 2), so it starts at 10 +
    // 24 = 34 and 30 + 16 = 46.
    const Frame cursor{34, 42, 46, 54}, selection{26, 58, 46, 70};
    // Keeps the cursor and the corner, so the missing tile selection alone has to suppress the
    // cursor frame.
    CellSelections noCells = selected;
    noCells.tileSelection = {-1, -1, -1, -1};
    CellSelections placer;
    placer.placerCell = {0, 1};

    const struct {
        const char* name;
        CellSelections selections;
        int tool, temp;
        std::vector<Frame> frames;
    } cases[] = {
        {"start-up", CellSelections{}, WRITE, PENCIL, {}},
        {"write", selected, WRITE, PENCIL, {cursor, selection}},
        {"pan over write", selected, PAN, WRITE, {cursor, selection}},
        {"pan over pencil", selected, PAN, PENCIL, {selection}},
        {"pencil", selected, PENCIL, WRITE, {selection}},
        {"no cells", noCells, WRITE, PENCIL, {}},
        {"placer with any tool", placer, PENCIL, PENCIL, {Frame{10, 18, 38, 46}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CellFrames(View(1), BOUNDS, c.selections, c.tool, c.temp), c.frames) << c.name;
}

// Selection corners are inclusive, so 3 to 3 is one pixel, 4 wide on screen at zoom 4, and 0 to 9
// reads as 10.
TEST(PixelOverlayOnTheNametable, OnePixelAndAWhollyOutsideSelection)
{
    const auto one = qor::chr::PixelSelectionOverlay(View(4), BOUNDS, {3, 3, 3, 3}, true);
    ASSERT_TRUE(one.frame && one.label);
    EXPECT_EQ(*one.frame, (Frame{22, 26, 42, 46}));
    EXPECT_EQ(one.label->text, "1x1");

    // Scrolled by 400, the selection starts at 10 - 400 = -390. The frame is dropped but the label
    // stays, at that uncut position.
    const auto outside = qor::chr::PixelSelectionOverlay(View(1, 400, 0), BOUNDS, {0, 100, 9, 109}, true);
    EXPECT_FALSE(outside.frame);
    ASSERT_TRUE(outside.label);
    EXPECT_EQ(outside.label->text, "10x10");
    EXPECT_EQ(outside.label->x, -390);
}

}  // namespace
