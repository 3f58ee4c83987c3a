// Selecting a touching group, the visible sprites and those of one sub-palette.

#include <gtest/gtest.h>

#include <vector>

#include "oam/kernels/OamFixtures.h"
#include "oam/kernels/OamModel.h"

namespace {

using namespace qor::oam;
using qor::oam::test::Table;

TEST(SpriteGroup, JoinsTouchingSpritesInThePassesOrder)
{
    struct Sprite {
        int entry, y, x;
    };
    const struct {
        const char* name;
        std::vector<Sprite> sprites;
        int start, height;
        Selection group;
    } cases[] = {
        {"alone", {{5, 100, 100}}, 5, 8, {5}},
        {"side by side", {{1, 40, 40}, {2, 40, 48}}, 1, 8, {1, 2}},
        {"a pixel apart", {{1, 40, 40}, {2, 40, 49}}, 1, 8, {1}},
        {"one above the other in 8x16", {{1, 40, 40}, {2, 56, 40}}, 1, 16, {1, 2}},
        {"the same in 8x8", {{1, 40, 40}, {2, 56, 40}}, 1, 8, {1}},
        {"a diagonal chain touches at corners", {{3, 0, 0}, {4, 8, 8}, {5, 16, 16}}, 3, 8, {3, 4, 5}},
        // Pass 1 adds 63, pass 2 adds 10, pass 3 adds nothing.
        {"falling indices need more passes", {{0, 50, 0}, {63, 50, 8}, {10, 50, 16}}, 0, 8, {0, 63, 10}},
        // Parked sprites join like any other; a tall sprite at Y 235 reaches Y 251.
        {"below the screen", {{1, 235, 0}, {2, 251, 8}, {3, 252, 16}}, 1, 16, {1, 2, 3}},
        {"no wrap at the right edge", {{1, 50, 252}, {2, 50, 2}}, 1, 8, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Table table;
        // Every other sprite far away from the ones under test, and from each other.
        for (int entry = 0; entry < 64; ++entry)
            table.Put(entry, 200 + (entry % 2) * 30, 100 + (entry % 8) * 20);
        for (const Sprite& sprite : c.sprites)
            table.Put(sprite.entry, sprite.y, sprite.x);
        EXPECT_EQ(SpriteGroup(table.bytes, c.start, c.height), c.group);
    }
}

TEST(Visible, TheOnScreenSpritesByIndex)
{
    Table table;
    table.Put(9, 239, 0).Put(2, 0, 255).Put(40, 240, 0);
    EXPECT_EQ(Visible(table.bytes), (Selection{2, 9}));
}

TEST(SelectionChanged, AnotherOrderIsNoChange)
{
    EXPECT_FALSE(SelectionChanged(Selection{9, 2}, Selection{2, 9}));
    EXPECT_TRUE(SelectionChanged(Selection{9}, Selection{2, 9}));
    EXPECT_TRUE(SelectionChanged(Selection{9, 3}, Selection{2, 9}));
    EXPECT_FALSE(SelectionChanged(Selection{}, Selection{}));
}

TEST(SamePalette, TheSubPaletteOfEitherHalf)
{
    Table table;
    table.Put(0, 10, 0, 0, 0x00)
        .Put(1, 10, 0, 0, 0x01)
        .Put(2, 10, 0, 0, 0xE1)
        .Put(3, 240, 0, 0, 0x01)
        .Put(4, 10, 0, 0, 0x20);
    const struct {
        int colourEntry;
        Selection selected;
    } cases[] = {
        {17, {0, 4}},  // sprite sub-palette 0
        {6, {1, 2}},   // background sub-palette 1: the same number; flips do not count
        {21, {1, 2}},  // sprite sub-palette 1
        {31, {}},      // none of sub-palette 3 on screen
    };
    for (const auto& c : cases)
        EXPECT_EQ(SamePalette(table.bytes, c.colourEntry), c.selected) << c.colourEntry;
}

}  // namespace
