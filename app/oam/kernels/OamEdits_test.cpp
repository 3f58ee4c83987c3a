// Flips, priority and order of the selected sprites.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "oam/kernels/OamFixtures.h"
#include "oam/kernels/OamModel.h"

namespace {

using namespace qor::oam;
using qor::oam::test::Table;

TEST(FlipGroup, CoordinatesMirrorInsideTheirRange)
{
    const struct {
        const char* name;
        int field;
        uint8_t bit;
        std::vector<int> before, after;
    } cases[] = {
        {"X of two", qor::nes::OAM_X, MIRROR_BIT, {10, 20}, {20, 10}},
        {"an odd range stays whole", qor::nes::OAM_X, MIRROR_BIT, {0, 5, 9}, {9, 4, 0}},
        {"past the right edge, no wrap", qor::nes::OAM_X, MIRROR_BIT, {200, 255}, {255, 200}},
        {"Y spans the hidden band", qor::nes::OAM_Y, FLIP_BIT, {100, 240}, {240, 100}},
        {"a tall pair", qor::nes::OAM_Y, FLIP_BIT, {40, 56}, {56, 40}},
        {"one sprite keeps its place", qor::nes::OAM_X, MIRROR_BIT, {33}, {33}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Table table;
        Selection selection;
        for (size_t i = 0; i < c.before.size(); ++i) {
            // The selection is 1, 4, 7, so an entry index never equals its position in the
            // selection and mixing the two up shows.
            const int entry = static_cast<int>(i) * 3 + 1;
            // The first sprite starts with the bit set and the rest with it clear, so the toggle
            // is checked in both directions.
            table.Put(entry, 50, 50, 7, i == 0 ? c.bit | 0x01 : 0x02);
            table.bytes[static_cast<size_t>(entry * 4 + c.field)] = static_cast<uint8_t>(c.before[i]);
            selection.push_back(entry);
        }
        const Table before = table;
        FlipGroup(table.Span(), selection, c.bit, c.field);
        for (size_t i = 0; i < selection.size(); ++i) {
            const int entry = selection[i];
            // For {0, 5, 9} low + high is 9, so 5 becomes 4; for {200, 255} the sum is 455 and 455
            // - 200 = 255 still fits a byte.
            EXPECT_EQ(table.Field(entry, c.field), c.after[i]);
            EXPECT_EQ(table.Attributes(entry), before.Attributes(entry) ^ c.bit);
            EXPECT_EQ(table.Field(entry, 1), 7);
        }
        // Twice restores every byte.
        FlipGroup(table.Span(), selection, c.bit, c.field);
        // The mirrored values have the same lowest and highest, so the sum is unchanged and the
        // coordinates come back; the XOR undoes itself too.
        EXPECT_EQ(table.bytes, before.bytes);
    }
}

TEST(FlipEach, OnlyTheBitOfEachSelectedSprite)
{
    Table table;
    table.Put(3, 10, 20, 5, 0x41).Put(4, 30, 40, 6, 0x02);
    const Table before = table;
    // 0x41 loses bit 6 and becomes 0x01, 0x02 gains it and becomes 0x42; the coordinates stay,
    // unlike in FlipGroup.
    FlipEach(table.Span(), Selection{3, 4}, MIRROR_BIT);
    EXPECT_EQ(table.Attributes(3), 0x01);
    EXPECT_EQ(table.Attributes(4), 0x42);
    EXPECT_EQ(table.X(3), 20);
    EXPECT_EQ(table.Y(4), 30);
    FlipEach(table.Span(), Selection{3, 4}, MIRROR_BIT);
    EXPECT_EQ(table.bytes, before.bytes);
}

TEST(SetPriority, BackSetsBitFiveAndFrontClearsIt)
{
    Table table;
    table.Put(0, 10, 10, 0, 0x41).Put(1, 10, 10, 0, 0x61);
    // Entry 1 already has bit 5, so this also shows that SetPriority sets the bit and does not
    // toggle it.
    SetPriority(table.Span(), Selection{0, 1}, true);
    EXPECT_EQ(table.Attributes(0), 0x61);
    EXPECT_EQ(table.Attributes(1), 0x61);
    SetPriority(table.Span(), Selection{0}, false);
    EXPECT_EQ(table.Attributes(0), 0x41);
}

// In "one pinned, one moves" 63 is looked at first and stays, then 60 finds no selected neighbour
// at 61 and moves there. In "closing up on the pinned one" 0 stays and 2 takes place 1.
TEST(MoveOrder, SelectedSpritesTradeWithTheirUnselectedNeighbours)
{
    const struct {
        const char* name;
        Direction direction;
        Selection before, after;
        bool moved;
    } cases[] = {
        {"up on the first entry", Direction::Up, {0}, {0}, false},
        {"down on the last entry", Direction::Down, {63}, {63}, false},
        {"up moves a run as a block", Direction::Up, {1, 2}, {0, 1}, true},
        {"down moves a run as a block", Direction::Down, {3, 4}, {4, 5}, true},
        {"a run pinned at the end", Direction::Down, {61, 62, 63}, {61, 62, 63}, false},
        {"one pinned, one moves", Direction::Down, {60, 63}, {61, 63}, true},
        {"sorted first", Direction::Up, {5, 2}, {1, 4}, true},
        {"closing up on the pinned one", Direction::Up, {0, 2}, {0, 1}, true},
        {"nothing selected", Direction::Up, {}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Table table;
        // Y equals the entry index, so no two entries hold the same bytes and a swapped one can be
        // recognised.
        for (int entry = 0; entry < 64; ++entry)
            table.Put(entry, entry, 255 - entry, entry ^ 0x55, entry & 0xE3);
        const Table before = table;
        Selection selection = c.before;
        EXPECT_EQ(MoveOrder(table.Span(), selection, c.direction), c.moved);
        EXPECT_EQ(selection, c.after);
        // Whole entries move: the selected sprites' own bytes are found at their new places.
        std::vector<int> sorted = c.before;
        // MoveOrder sorts before moving, so its i-th result belongs to the i-th sorted index: {5,
        // 2} is read as {2, 5} and ends as {1, 4}.
        std::sort(sorted.begin(), sorted.end());
        for (size_t i = 0; i < sorted.size(); ++i)
            for (int field = 0; field < 4; ++field)
                EXPECT_EQ(table.Field(selection[i], field), before.Field(sorted[i], field));
    }
}

TEST(MoveOrder, UpOnTwoWithThreeSprites)
{
    // Sprites A, B, C at 0, 1, 2; B and C selected.
    Table table;
    table.Put(0, 'A', 0).Put(1, 'B', 0).Put(2, 'C', 0);
    Selection selection{1, 2};
    // B trades with A to give B, A, C, then C trades with A to give B, C, A, so B stays before C.
    EXPECT_TRUE(MoveOrder(table.Span(), selection, Direction::Up));
    EXPECT_EQ(table.Y(0), 'B');
    EXPECT_EQ(table.Y(1), 'C');
    EXPECT_EQ(table.Y(2), 'A');
    EXPECT_EQ(selection, (Selection{0, 1}));
}

}  // namespace
