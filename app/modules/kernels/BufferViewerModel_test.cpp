// The buffer viewer's geometry, colours, dump plan and its mouse, wheel and typing rules.

#include "modules/kernels/BufferViewerModel.h"

#include <gtest/gtest.h>

namespace {

using namespace qor::modules;

// The hex module's viewer: 500 x 300 at (25, 43), a 6 x 8 "A".
BufferViewerModel HexViewer(int size)
{
    // At 28 bytes to a row, a test's size fixes how many rows the buffer has.
    BufferViewerModel v = MakeBufferViewer(25, 43, 500, 300, 6, 8);
    SetBuffer(v, 7, size);
    return v;
}

// The window point over byte `column` of shown row `row` in the hex grid.
struct Point {
    double x, y;
};
// Shown row r lies (r + 1) * padVertical down, and the extra 2 pixels keep the point off a cell's
// edge. In the hex viewer byte 3 of row 0 gives (25 + 40 + 30 + 2, 43 + 10 + 2), that is (97, 55).
Point Over(const BufferViewerModel& v, int column, int row)
{
    return {v.x + HexGridOffset(v) + column * v.padHorizontal + 2, v.y + (row + 1) * v.padVertical + 2};
}

// State 1 starts a selection and state 2 drags it, so the click is followed by one held step at
// the same point before a test reads the selection.
void Press(BufferViewerModel& v, Point p)
{
    MouseClick(v, p.x, p.y);
    MouseHold(v, p.x, p.y);
}

void Hold(BufferViewerModel& v, Point p) { MouseHold(v, p.x, p.y); }

// Keeps just the completed pairs that WriteVal hands back, so the result can be empty although
// digits were accepted; a leftover digit stays in v for the next call.
std::vector<ByteWrite> Type(BufferViewerModel& v, std::initializer_list<int> digits)
{
    std::vector<ByteWrite> writes;
    for (const int d : digits)
        if (const std::optional<ByteWrite> w = WriteVal(v, d))
            writes.push_back(*w);
    return writes;
}

TEST(BufferViewerGeometry, TheHexModulesViewer)
{
    const BufferViewerModel v = HexViewer(32);
    EXPECT_EQ(Columns(v), 28);
    EXPECT_EQ(Rows(v), 29);
    EXPECT_EQ(HexGridOffset(v), 40);
    EXPECT_EQ(CharGridOffset(v), 320);
    EXPECT_EQ(ScrollBarOffset(v), 494);
    const DumpPlan plan = PlanDump(v);
    EXPECT_EQ(plan.thumbX2, 502);
    EXPECT_EQ(plan.thumbY1, 10);
    EXPECT_FALSE(ThumbActive(v)) << "all rows fit: the dark grey thumb";
    EXPECT_EQ(MaxRows(v), 2);
}

TEST(BufferViewerGeometry, RowsRoundUpAndTheTopRowIsFloored)
{
    // The width is 304: 40 for the row names, 8 for the scroll bar and 16 columns of 10 + 6
    // pixels, with nothing left over.
    BufferViewerModel v = MakeBufferViewer(0, 0, 40 + 8 + 16 * 16, 300, 6, 8);
    SetBuffer(v, 1, 33);
    EXPECT_EQ(Columns(v), 16);
    EXPECT_EQ(MaxRows(v), 3);
    // The fraction is dropped for drawing: 2.7 floors to row 2, whose first offset is 2 * 16 = 32.
    v.topRow = 2.7;
    EXPECT_EQ(TopRow(v), 2);
    EXPECT_EQ(PlanDump(v).rowNames[0].value, 32);
    EXPECT_EQ(RowNameText(32), "      32");
    EXPECT_EQ(RowNameText(0), "       0");
    BufferViewerModel longer = HexViewer(28 * 40);
    EXPECT_TRUE(ThumbActive(longer));
}

TEST(BufferViewerDump, AShortLastRowStopsAtItsLastByte)
{
    const BufferViewerModel v = HexViewer(32);
    const DumpPlan plan = PlanDump(v);
    ASSERT_EQ(plan.cells.size(), 32u);
    EXPECT_EQ(plan.rowNames.size(), 29u) << "every shown row is named";
    EXPECT_EQ(plan.columnNames.size(), 28u);
    // Index 28 opens the second row, so y is 2 * 10 and the column is back at 40. Index 31 is that
    // row's fourth byte, three 6-pixel steps into the character grid.
    EXPECT_EQ(plan.cells[28].y, 20);
    EXPECT_EQ(plan.cells[28].hexX, 40);
    EXPECT_EQ(plan.cells[31].charX, 320 + 3 * 6);
    BufferViewerModel empty = MakeBufferViewer(0, 0, 500, 300, 6, 8);
    EXPECT_TRUE(PlanDump(empty).cells.empty());
    EXPECT_EQ(PlanDump(empty).rowNames.size(), 29u);
}

TEST(BufferViewerDump, TextsAndShades)
{
    EXPECT_EQ(HexText(0), "00");
    EXPECT_EQ(HexText(0x1F), "1F");
    EXPECT_EQ(HexText(255), "FF");
    EXPECT_EQ(CharText(0), ".");
    EXPECT_EQ(CharText(65), "A");
    EXPECT_EQ(CharText(0xE9), "\xC3\xA9");
    BufferViewerModel v = HexViewer(32);
    struct Case {
        int start, end, index, tell;
        CellShade shade;
    };
    // A tell of 32 is one past the last byte, so it marks no cell here. In the third case both
    // shades apply at index 5 and the selection wins; the last case shows that the selection's end
    // is included.
    const Case cases[]
        = {{-1, -1, 0, 32, CellShade::Plain}, {-1, -1, 4, 4, CellShade::Tell}, {5, 5, 5, 5, CellShade::Selection},
            {5, 5, 4, 32, CellShade::Plain}, {5, 5, 6, 32, CellShade::Plain}, {2, 9, 9, 32, CellShade::Selection}};
    for (const Case& k : cases) {
        v.selectionStart = k.start;
        v.selectionEnd = k.end;
        EXPECT_EQ(HexCellShade(v, k.index, k.tell), k.shade) << k.start << ' ' << k.index;
    }
}

TEST(BufferViewerRedraw, OnlyRequestedChangesRedraw)
{
    BufferViewerModel v = HexViewer(32);
    EXPECT_TRUE(RedrawDue(v));
    Redrawn(v);
    EXPECT_FALSE(RedrawDue(v));
    EXPECT_FALSE(SetSize(v, 500, 300));
    // The dump is placed in the viewer's own pixels, so a move needs no redraw.
    SetPosition(v, 1, 2);
    EXPECT_FALSE(v.refresh);
    SetBuffer(v, 7, 32);
    EXPECT_FALSE(v.refresh) << "the same buffer";
    EXPECT_TRUE(SetSize(v, 400, 300));
    EXPECT_TRUE(v.refresh);
    Redrawn(v);
    SetFont(v, 8, 10);
    EXPECT_TRUE(v.refresh);
    EXPECT_EQ(v.charWidth, 8);
}

TEST(BufferViewerInput, APressSelectsOneByteAndTwoDigitsOverwriteIt)
{
    BufferViewerModel v = HexViewer(32);
    Press(v, Over(v, 3, 0));
    EXPECT_EQ(v.selectionClick, 3);
    EXPECT_EQ(v.selectionStart, 3);
    EXPECT_EQ(v.selectionEnd, 3);
    // 1 and 15 pair as 1 * 16 + 15 = 31; 4 has no partner yet and yields no write.
    const std::vector<ByteWrite> writes = Type(v, {1, 15, 4});
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].offset, 3);
    EXPECT_EQ(writes[0].value, 0x1F);
    EXPECT_EQ(v.partialinput, 4) << "a third digit waits";
}

TEST(BufferViewerInput, DragsAroundTheAnchor)
{
    BufferViewerModel v = HexViewer(32);
    Press(v, Over(v, 6, 0));
    struct Case {
        int column, start, end;
    };
    // The anchor stays at 6 from the one press: dragging left makes it the end, dragging right the
    // start. The last case shows that each hold sets the range afresh, so it can shrink to one
    // byte.
    const Case cases[] = {{2, 2, 6}, {10, 6, 10}, {6, 6, 6}};
    for (const Case& k : cases) {
        Hold(v, Over(v, k.column, 0));
        EXPECT_EQ(v.selectionStart, k.start) << k.column;
        EXPECT_EQ(v.selectionEnd, k.end) << k.column;
    }
}

TEST(BufferViewerInput, TypingRunsPastTheSelectionAndRestartsAtANewOne)
{
    BufferViewerModel v = HexViewer(32);
    Press(v, Over(v, 0, 0));
    Hold(v, Over(v, 1, 0));
    // The selection is bytes 0 and 1, yet the third pair goes to byte 2: writing counts on from
    // selectionStart and does not stop at selectionEnd.
    const std::vector<ByteWrite> writes = Type(v, {1, 2, 3, 4, 5, 6});
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[0].value, 0x12);
    EXPECT_EQ(writes[1].value, 0x34);
    EXPECT_EQ(writes[2].offset, 2);
    EXPECT_EQ(writes[2].value, 0x56);

    // The lone A stays pending across the new press, while the write position restarts at byte 9.
    // The B then completes 10 * 16 + 11 = 0xAB.
    Type(v, {0xA});
    Press(v, Over(v, 9, 0));
    const std::vector<ByteWrite> late = Type(v, {0xB});
    ASSERT_EQ(late.size(), 1u);
    EXPECT_EQ(late[0].offset, 9);
    EXPECT_EQ(late[0].value, 0xAB);
}

TEST(BufferViewerInput, NothingIsWrittenOutsideTheBuffer)
{
    BufferViewerModel v = HexViewer(32);
    Press(v, Over(v, 10, 1));  // right of byte 31 in the short last row
    // Column 10 of row 1 would be 28 + 10 = 38; the selection is held to 32, one past the last
    // byte.
    EXPECT_EQ(v.selectionStart, 32);
    EXPECT_TRUE(Type(v, {1, 2}).empty());
    // The pair is used up and the position advances although nothing was written.
    EXPECT_EQ(v.currindex, 1);
    // No selection: the digits still pair up.
    Press(v, {1, 1});
    EXPECT_EQ(v.selectionStart, -1);
    EXPECT_TRUE(Type(v, {3, 4}).empty());
    EXPECT_EQ(v.partialinput, -1);
}

TEST(BufferViewerInput, APressElsewhereClearsTheSelection)
{
    BufferViewerModel v = HexViewer(32);
    Press(v, Over(v, 4, 0));
    v.refresh = false;
    Press(v, {v.x + 10, v.y + 20});  // on the row names
    EXPECT_EQ(v.selectionStart, -1);
    EXPECT_EQ(v.selectionEnd, -1);
    EXPECT_EQ(v.currindex, 0);
    // The anchor is left as it was; a selectionStart of -1 is what says there is no selection.
    EXPECT_EQ(v.selectionClick, 4);
    EXPECT_TRUE(v.refresh);
}

TEST(BufferViewerScroll, TheWheelScrollsOnlyOverTheViewerAndWithinTheRange)
{
    BufferViewerModel v = HexViewer(28 * 40);  // 40 rows, 29 shown: range 11
    const Point in = Over(v, 0, 3);
    ScrollDown(v, 1, 0, 0);
    EXPECT_EQ(v.topRow, 0) << "outside";
    Redrawn(v);
    ScrollUp(v, 1, in.x, in.y);
    EXPECT_FALSE(v.refresh) << "already at row 0";
    // The 16 rows asked for exceed the range, so topRow stops at 11 and scrollAmount, which is
    // topRow over the range, is 1.
    ScrollDown(v, PAGE_ROWS, in.x, in.y);
    EXPECT_EQ(v.topRow, 11);
    EXPECT_EQ(v.scrollAmount, 1);
    ScrollUp(v, 1, in.x, in.y);
    EXPECT_EQ(v.topRow, 10);
    EXPECT_DOUBLE_EQ(v.scrollAmount, 10.0 / 11);

    // 2 rows against 29 shown would give a negative range, which must not pull topRow below 0.
    BufferViewerModel small = HexViewer(32);
    ScrollDown(small, 1, in.x, in.y);
    ScrollDown(small, PAGE_ROWS, in.x, in.y);
    EXPECT_EQ(small.topRow, 0);

    BufferViewerModel exact = HexViewer(28 * 29);  // a range of 0
    ScrollDown(exact, 1, in.x, in.y);
    EXPECT_EQ(exact.topRow, 0);
    // topRow over a range of 0 would be 0 / 0, and a NaN would fail this comparison.
    EXPECT_EQ(exact.scrollAmount, 0);
}

TEST(BufferViewerScroll, TheThumbFollowsThePointer)
{
    BufferViewerModel v = HexViewer(28 * 40);
    const Point thumb{v.x + ScrollBarOffset(v) + 2, v.y + ThumbTop(v) + 4};
    MouseClick(v, thumb.x, thumb.y);
    EXPECT_EQ(v.state, 3);
    // x = 0 is far left of the bar: once state is 3 the thumb follows the pointer's y even there,
    // and a y beyond the track is held to its end.
    Hold(v, {0, v.y + 1000});
    EXPECT_EQ(v.scrollAmount, 1);
    EXPECT_EQ(v.topRow, 11);
    Hold(v, {0, v.y - 1000});
    EXPECT_EQ(v.scrollAmount, 0);
    EXPECT_EQ(v.topRow, 0);

    // A buffer that fits: the thumb still answers but the view stays at its first byte.
    BufferViewerModel small = HexViewer(32);
    MouseClick(small, small.x + ScrollBarOffset(small) + 2, small.y + ThumbTop(small) + 4);
    EXPECT_EQ(small.state, 3);
    Hold(small, {0, small.y + 1000});
    EXPECT_EQ(small.topRow, 0);
    EXPECT_EQ(small.scrollAmount, 0);
    Press(small, Over(small, 0, 0));
    EXPECT_EQ(small.selectionStart, 0);
}

TEST(BufferViewerScroll, HoldingOnTheLastRowCreepsDown)
{
    BufferViewerModel v = HexViewer(28 * 40);
    Press(v, Over(v, 2, 5));
    const Point last = Over(v, 2, Rows(v) - 1);
    Hold(v, last);
    EXPECT_NEAR(v.topRow, 0.03, 1e-9);
    // Each hold adds 0.03: 33 holds reach 0.99, still row 0, and the 34th reaches 1.02.
    for (int step = 1; step < 34; ++step)
        Hold(v, last);
    EXPECT_EQ(TopRow(v), 1) << "one row per 34 steps";
    // The pointer is on shown row 28, which is buffer row 29 once the top row is 1; the end
    // already uses the new top row in the hold that scrolled.
    EXPECT_EQ(v.selectionEnd, 2 + 29 * 28) << "the selection follows the rows passing under the pointer";
    for (int step = 0; step < 1000; ++step)
        Hold(v, last);
    EXPECT_EQ(v.topRow, 11);
}

TEST(BufferViewerBuffer, SwitchingAndNoBuffer)
{
    BufferViewerModel v = HexViewer(28 * 40);
    v.topRow = 3;
    SetBuffer(v, 7, 28 * 40);
    EXPECT_EQ(v.topRow, 3) << "the same buffer keeps its row";
    SetBuffer(v, 8, 64);
    EXPECT_EQ(v.topRow, 0);
    EXPECT_EQ(v.bufferSize, 64);
    // Without a buffer nothing answers.
    BufferViewerModel none = MakeBufferViewer(25, 43, 500, 300, 6, 8);
    // The point lies over byte 3 of row 0, so only the missing buffer can explain that nothing is
    // selected.
    MouseClick(none, 100, 60);
    MouseHold(none, 100, 60);
    EXPECT_EQ(none.state, 0);
    EXPECT_EQ(none.selectionStart, -1);
}

TEST(BufferViewerKeys, TheFirstHeldDigitInTableOrder)
{
    // Both 1 (49) and F (70) are down; 1 stands earlier in DIGIT_KEYS and wins.
    EXPECT_EQ(FirstDigit([](int key) { return key == 70 || key == 49; }), 1);
    EXPECT_EQ(FirstDigit([](int key) { return key == 65; }), 10);
    EXPECT_EQ(FirstDigit([](int key) { return key == 71; }), -1);
}

}  // namespace
