// The sprite layers' draws against the scanline rule done the NES's way, one line at a time, on a
// map of which sprite covers each screen pixel.

#include "oam/kernels/OamFixtures.h"
#include "oam/kernels/SpriteImagesModel.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace qor::oam;
using Table = std::array<uint8_t, qor::nes::OAM_BYTES>;
// Bit 5 of the attribute byte, which LineByLine tests as a literal.
constexpr int BEHIND = 0x20;
// The sprite covering each pixel of the 256 x 240 screen, -1 for none.
using Owners = std::vector<int>;

void Cover(Owners& owners, int sprite, int x, int line)
{
    // Without the column check, a sprite at X 250 would spill its last two columns into the start
    // of the next line, since the map is one flat array.
    for (int column = x; column < x + SPRITE_WIDTH; ++column)
        if (column < 256 && line >= 0 && line < 240)
            owners[static_cast<size_t>(line * 256 + column)] = sprite;
}

Owners Paint(const std::vector<SpriteDraw>& draws)
{
    // Later draws overwrite earlier ones, so the order of the list decides who owns a shared
    // pixel.
    Owners owners(256 * 240, -1);
    for (const SpriteDraw& draw : draws)
        for (int row = draw.row; row < draw.row + draw.rows; ++row)
            Cover(owners, draw.sprite, draw.x, draw.y + 1 + row);
    return owners;
}

// Line by line: the first `limit` sprites covering the evaluation line, drawn from the last kept
// to the first, one row each.
Owners LineByLine(const Table& oam, bool tall, int limit, int layer)
{
    // The sizes are written out here rather than taken from the model, so a wrong constant there
    // shows up as a difference.
    const int height = tall ? 16 : 8;
    Owners owners(256 * 240, -1);
    for (int line = 0; line < 240; ++line) {
        std::vector<int> found;
        for (int sprite = 0; sprite < 64 && static_cast<int>(found.size()) < limit; ++sprite) {
            const int y = oam[static_cast<size_t>(sprite * 4)];
            if (y <= line && line < y + height)
                found.push_back(sprite);
        }
        // Going backwards paints the lowest index last, so it ends up on top.
        for (auto it = found.rbegin(); it != found.rend(); ++it) {
            const bool behind = (oam[static_cast<size_t>(*it * 4 + 2)] & 0x20) != 0;
            if (behind == (layer == 0))
                Cover(owners, *it, oam[static_cast<size_t>(*it * 4 + 3)], line + 1);
        }
    }
    return owners;
}

int Owner(const Owners& owners, int x, int line) { return owners[static_cast<size_t>(line * 256 + x)]; }

TEST(LayerDraws, MergedRunsShowWhatTheLineByLineRuleShows)
{
    // The fixed seed gives the same tables on every run, so a failing round can be repeated.
    std::mt19937 random(58);
    for (int round = 0; round < 40; ++round) {
        Table oam{};
        for (uint8_t& byte : oam)
            byte = static_cast<uint8_t>(random());
        // Crowd the upper lines so the limit bites.
        for (int sprite = 0; sprite < 64; sprite += 2)
            oam[static_cast<size_t>(sprite * 4)] = static_cast<uint8_t>(random() % 40);
        // The 32 even sprites start within 40 lines. At 8 rows each they fill 256 rows over at
        // most 47 lines, more than five a line before the odd sprites are added; 8x16 doubles the
        // rows.
        for (const bool tall : {false, true})
            for (const int layer : {0, 1})
                ASSERT_EQ(Paint(LayerDraws(oam, tall, 8, layer)), LineByLine(oam, tall, 8, layer))
                    << round << " " << tall << " " << layer;
    }
}

TEST(LayerDraws, TheNinthSpriteOnALineLosesThatRowOnly)
{
    test::Table fixture;
    for (int sprite = 0; sprite < 9; ++sprite)
        fixture.Put(sprite, 100, sprite * 10);
    fixture.Put(3, 96, 30);  // sprite 3 leaves lines 105-108 to the ninth
    const Owners owners = Paint(LayerDraws(fixture.bytes, false, 8, 1));
    EXPECT_EQ(Owner(owners, 80, 101), -1);
    EXPECT_EQ(Owner(owners, 80, 104), -1);
    EXPECT_EQ(Owner(owners, 80, 105), 8);
    EXPECT_EQ(Owner(owners, 80, 108), 8);
    EXPECT_EQ(Owner(owners, 70, 101), 7);
}

TEST(LayerDraws, BehindSpritesCountTowardTheFrontLimit)
{
    test::Table fixture;
    for (int sprite = 0; sprite < 8; ++sprite)
        fixture.Put(sprite, 50, sprite * 10, 0, BEHIND);
    fixture.Put(8, 50, 200);
    EXPECT_EQ(Owner(Paint(LayerDraws(fixture.bytes, false, 8, 1)), 200, 51), -1);
    EXPECT_EQ(Owner(Paint(LayerDraws(fixture.bytes, false, 0, 1)), 200, 51), 8);
    EXPECT_EQ(Owner(Paint(LayerDraws(fixture.bytes, false, 8, 0)), 0, 51), 0);
}

TEST(LayerDraws, LowerIndicesCoverHigherOnesAndTheScreenEdgesCut)
{
    test::Table fixture;
    fixture.Put(5, 10, 20);
    fixture.Put(9, 12, 24);
    fixture.Put(10, 60, 250);
    for (const int limit : {0, 8}) {
        const Owners owners = Paint(LayerDraws(fixture.bytes, true, limit, 1));
        EXPECT_EQ(Owner(owners, 25, 14), 5) << limit;
        EXPECT_EQ(Owner(owners, 30, 14), 9) << limit;
        EXPECT_EQ(Owner(owners, 25, 27), 9) << limit;  // 8x16: sprite 5 ends at line 26
        EXPECT_EQ(Owner(owners, 255, 61), 10) << limit;
        EXPECT_EQ(Owner(owners, 0, 61), -1) << limit;  // nothing wraps
    }
}

TEST(LayerDraws, SpritesFromLine239DownNeverShow)
{
    for (const int y : {239, 240, 250, 255}) {
        test::Table fixture;
        fixture.Put(0, y, 10);
        for (const int limit : {0, 8})
            for (const bool tall : {false, true})
                EXPECT_EQ(Paint(LayerDraws(fixture.bytes, tall, limit, 1)), Owners(256 * 240, -1)) << y << " " << limit;
    }
}

TEST(PickerCells, EightColumnsInOamOrder)
{
    EXPECT_EQ(PickerCell(0, 8).left, 0);
    // 13 is column 5 of row 1, so left is 5 * 8 and top is one sprite height.
    EXPECT_EQ(PickerCell(13, 8).left, 40);
    EXPECT_EQ(PickerCell(13, 8).top, 8);
    EXPECT_EQ(PickerCell(13, 16).top, 16);
    EXPECT_EQ(PickerCell(63, 16).top, 112);
}

}  // namespace
