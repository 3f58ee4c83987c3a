/*
 * Checks the write tool's rules as plain functions on literal cells, tiles and maps, with no
 * window or controller. Runs and typing are walked by feeding each result back in as the next
 * input, so the end of an area is reached the way a user reaches it. The cursor tests take one
 * step per row of a table. The last test joins two kernels: the counter that UndoRedoKeys returns
 * goes through ReadWritePress and back into UndoRedoKeys, in the order the keys are read in a
 * frame.
 */
#include "tools/kernels/WriteModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "document/Nes.h"
#include "tools/kernels/StampModel.h"

namespace qor::tools {
namespace {

using namespace key;
constexpr int COLUMNS = nes::NAMETABLE_COLUMNS;
constexpr int ROWS = nes::NAMETABLE_ROWS;
// What a tile without a character holds in the map: 256 of these count as an empty map, and
// clearing a tile puts this one back.
constexpr char32_t NONE = U'\u25A0';

struct StepCase {
    const char* name;
    int direction;
    WriteCell from, expected;
};

TEST(WriteModel, OneCellRunsWalkTheWholeNametable)
{
    // Leftward and upward runs go backwards only within a line; the next line is still the one
    // below or to the right. So left from {0, 7} gives {31, 8}, not {31, 6}, and up from {4, 0}
    // gives {5, 29}.
    const std::array<StepCase, 8> cases{{
        {"right, row end", PLACE_RIGHT, {31, 5}, {0, 6}},
        {"right, last cell", PLACE_RIGHT, {31, 29}, {31, 29}},
        {"up, column top", PLACE_UP, {4, 0}, {5, 29}},
        {"up, last column", PLACE_UP, {31, 0}, {31, 0}},
        {"down, column end", PLACE_DOWN, {3, 29}, {4, 0}},
        {"down, last cell", PLACE_DOWN, {31, 29}, {31, 29}},
        {"left, row start", PLACE_LEFT, {0, 7}, {31, 8}},
        {"left, last row", PLACE_LEFT, {0, 29}, {0, 29}},
    }};
    for (const StepCase& c : cases)
        EXPECT_EQ(AutoPlaceStep(c.direction, c.from, COLUMNS, ROWS), c.expected) << c.name;
}

struct RunCase {
    const char* name;
    int direction;
    std::vector<WriteCell> filled;  // relative to the selection's top-left, the last one repeated
};

TEST(WriteModel, RunsFillASelectionAndStayOnItsLastCell)
{
    const std::array<RunCase, 4> cases{{
        {"left", PLACE_LEFT, {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}, {0, 1}, {0, 1}}},
        {"down", PLACE_DOWN, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {2, 1}}},
        {"up", PLACE_UP, {{0, 1}, {0, 0}, {1, 1}, {1, 0}, {2, 1}, {2, 0}, {2, 0}}},
        {"right", PLACE_RIGHT, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 1}}},
    }};
    for (const RunCase& c : cases) {
        // Six cells fill the 3 x 2 area, but each list has seven entries. The seventh is a step
        // taken from the last cell, so it shows that the run stays there instead of starting over.
        std::vector<WriteCell> got{RunStart(c.direction, 3, 2)};
        while (got.size() < c.filled.size())
            got.push_back(AutoPlaceStep(c.direction, got.back(), 3, 2));
        EXPECT_EQ(got, c.filled) << c.name;
    }
}

struct KeyCase {
    int key, from, expected;
};

TEST(WriteModel, AssignCursorWrapsOnThePageGrid)
{
    // A tile is row * 16 + column. Down from 250 gives 266, which wraps by 256 to 10. Enter goes
    // to the start of the next row: 37 is in row 2, so it gives 48, and 250 is in the last row, so
    // it gives 0.
    const std::array<KeyCase, 12> cases{{
        {LEFT, 0, 255},
        {RIGHT, 255, 0},
        {DOWN, 250, 10},
        {ENTER, 250, 0},
        {ENTER, 37, 48},
        {UP, 5, 245},
        {PAGE_DOWN, 200, 255},
        {PAGE_UP, 30, 0},
        {HOME, 37, 32},
        {END, 37, 47},
        {BACKSPACE, 0, 255},
        {DELETE, 9, 9},
    }};
    // The result is an optional, and an empty one equals no number, so a cursor key that is not
    // recognised fails here too.
    for (const KeyCase& c : cases)
        EXPECT_EQ(AssignCursor(c.from, c.key), c.expected) << c.key << " from " << c.from;
    // None differs from staying put: Delete answers with the tile it was given, a letter with no
    // tile at all.
    EXPECT_FALSE(AssignCursor(5, 'A').has_value());
}

struct CursorCase {
    const char* name;
    int key;
    WriteCell from;
    int w, h;
    WriteCell expected;
};

TEST(WriteModel, TextCursorsWrapInsideTheirArea)
{
    // Right and left stay in their row here, whereas the tile cursor above goes from 0 back to
    // 255. Up and down wrap, but the page keys stop at the edge: from row 27, page down ends on
    // 29.
    const std::array<CursorCase, 12> cases{{
        {"right wraps the row", RIGHT, {31, 4}, COLUMNS, ROWS, {0, 4}},
        {"left wraps the row", LEFT, {0, 4}, COLUMNS, ROWS, {31, 4}},
        {"backspace stays in the row", BACKSPACE, {0, 4}, COLUMNS, ROWS, {31, 4}},
        {"down wraps to the top", DOWN, {3, 29}, COLUMNS, ROWS, {3, 0}},
        {"enter starts the next row", ENTER, {7, 29}, COLUMNS, ROWS, {0, 0}},
        {"up wraps to the bottom", UP, {3, 0}, COLUMNS, ROWS, {3, 29}},
        {"page down stops at the bottom", PAGE_DOWN, {3, 27}, COLUMNS, ROWS, {3, 29}},
        {"page up stops at the top", PAGE_UP, {3, 2}, COLUMNS, ROWS, {3, 0}},
        {"end of a selection row", END, {0, 1}, 3, 2, {2, 1}},
        {"backspace in a selection", BACKSPACE, {0, 1}, 3, 2, {2, 1}},
        {"down in a selection", DOWN, {1, 1}, 3, 2, {1, 0}},
        {"delete stays", DELETE, {1, 1}, 3, 2, {1, 1}},
    }};
    for (const CursorCase& c : cases)
        EXPECT_EQ(MultiCellCursor(c.from, c.key, c.w, c.h), c.expected) << c.name;
    EXPECT_EQ(SingleCellCursor({31, 9}, RIGHT), (WriteCell{0, 9}));
    EXPECT_FALSE(SingleCellCursor({1, 1}, 'A').has_value());
}

TEST(WriteModel, TypingWrapsToTheTopLeft)
{
    EXPECT_EQ(TypedNext({31, 29}, COLUMNS, ROWS), (WriteCell{0, 0}));
    WriteCell cell{0, 0};
    // Six steps visit {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1} and then {0, 0} again. Typing starts
    // over at the top, where a clicked run would stay on its last cell.
    for (int typed = 0; typed < 6; ++typed)
        cell = TypedNext(cell, 3, 2);
    EXPECT_EQ(cell, (WriteCell{0, 0}));
}

TEST(WriteModel, ACharacterBelongsToOneTileAtMost)
{
    std::u32string map(256, NONE);
    EXPECT_TRUE(EmptyMap(map));
    map = AssignCharacter(map, 4, U'A');
    EXPECT_FALSE(EmptyMap(map));
    map = AssignCharacter(map, 9, U'A');
    EXPECT_EQ(map[4], NONE);
    EXPECT_EQ(TypedTiles(map, U'A'), std::vector<int>{9});
    // Tile 256 is one past the end. The map must come back with its old length and contents, and
    // U'B' must not appear in it.
    EXPECT_EQ(AssignCharacter(map, 256, U'B'), map);
    EXPECT_EQ(map.size(), 256u);
    // Tile 4 already lost its character when tile 9 took it, so clearing 9 alone leaves the map
    // empty.
    EXPECT_EQ(ClearCharacter(map, 9), std::u32string(256, NONE));
}

TEST(WriteModel, TypedTilesListEveryCarrierInOrder)
{
    std::u32string map(256, NONE);
    // Written straight into the map, since AssignCharacter would leave only one carrier. The
    // higher tile is set first, to show that the answer follows tile order.
    map[200] = U'x';
    map[3] = U'x';
    EXPECT_EQ(TypedTiles(map, U'x'), (std::vector<int>{3, 200}));
    EXPECT_TRUE(TypedTiles(map, U'y').empty());
}

// A key goes down alone under the write tool, then Z with Ctrl held in the next frame. Each frame the
// controller raises the shared counter, the history keys read it, then the write keys (later in the
// hotkey chain) read the presses the history keys left.
TEST(WriteModel, OnlyATypingPressHoldsBackTheUndoThatFollows)
{
    constexpr int CTRL = 17, SHIFT = 16, LETTER = 'A', REPEAT = 10;
    const struct {
        int first;
        bool types, undoesAtTheZ;
    } cases[] = {{CTRL, false, true}, {SHIFT, false, true}, {LETTER, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        double counter = 500;  // long idle
        EditKeys first;
        first.ctrl = c.first == CTRL;
        first.shift = c.first == SHIFT;
        ++counter;
        const HistoryKeys alone = UndoRedoKeys(first, counter, REPEAT);
        // The history keys must leave a lone press alone, or the write keys would have nothing to
        // read.
        ASSERT_FALSE(alone.handled);
        const bool notTyping = std::find(NOT_TYPING.begin(), NOT_TYPING.end(), c.first) != NOT_TYPING.end();
        // For the letter the counter becomes -10, so the Z of the next frame meets -9 and undoes
        // nothing. Ctrl and Shift leave it as the history keys returned it, high enough for the
        // undo to act at once.
        const WritePress press = ReadWritePress(true, notTyping, alone.counter, REPEAT);
        EXPECT_EQ(press.types, c.types);
        EditKeys z;
        z.ctrl = z.zHeld = z.zDown = true;
        const HistoryKeys undo = UndoRedoKeys(z, press.counter + 1, REPEAT);
        EXPECT_EQ(undo.step == HistoryStep::Undo, c.undoesAtTheZ);
    }
    EXPECT_FALSE(ReadWritePress(false, false, 7, REPEAT).types) << "no key went down";
    EXPECT_EQ(ReadWritePress(false, false, 7, REPEAT).counter, 7);
}

}  // namespace
}  // namespace qor::tools
