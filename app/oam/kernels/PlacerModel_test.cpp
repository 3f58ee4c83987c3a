// Dropping CHR tiles as new sprites, lifting and dropping sprites, the drag image's box and clip,
// and the sprite tool's hit test and palette pick.

#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <vector>

#include "oam/kernels/OamFixtures.h"
#include "oam/kernels/PlacerModel.h"

namespace {

using namespace qor::oam;
using qor::oam::test::Table;

// Exercises the sprite placer on a small OAM table: tiles become sprites in free entries, groups
// are lifted and dropped, and the drag box, clipping, hit test and palette pick return expected
// numbers. Each test fills a Table, passes its span to the placer and compares the resulting bytes
// as Sprite values. A new Table counts as wholly free, so a test puts on screen only the entries
// it needs occupied. The move test follows the order a real move needs: Carry, Park, then
// PlaceCarried.
struct Sprite {
    int y, tile, attributes, x;
    bool operator==(const Sprite&) const = default;
};

// Returns the bytes in Sprite's order: Y, tile, attributes, X. Table's Put takes X directly after
// Y, so the two argument orders must not be mixed up.
Sprite At(const Table& table, int entry)
{
    return {table.Y(entry), table.Field(entry, 1), table.Attributes(entry), table.X(entry)};
}

TEST(PlaceTiles, TheBlockRepeatsTheSelectionInFreeEntries)
{
    // Six tiles at width 3 make two rows of three. The second row is 8 lower in 8x8 mode, 50 to
    // 58, and 16 lower when tall, 50 to 66.
    const std::vector<int> block = {0x10, 0x11, 0x12, 0x20, 0x21, 0x22};
    Table table;
    const Selection used = PlaceTiles(table.Span(), block, 3, 100, 50, false, 2);
    EXPECT_EQ(used, (Selection{0, 1, 2, 3, 4, 5}));
    const std::vector<Sprite> expected = {{50, 0x10, 2, 100}, {50, 0x11, 2, 108}, {50, 0x12, 2, 116},
        {58, 0x20, 2, 100}, {58, 0x21, 2, 108}, {58, 0x22, 2, 116}};
    for (int entry = 0; entry < 6; ++entry)
        EXPECT_EQ(At(table, entry), expected[static_cast<size_t>(entry)]) << "entry " << entry;
    // The entry after the last tile keeps its hidden Y, so nothing is written beyond the block.
    EXPECT_EQ(table.Y(6), 240);

    Table tall;
    PlaceTiles(tall.Span(), block, 3, 100, 50, true, 2);
    EXPECT_EQ(tall.Y(0), 50);
    EXPECT_EQ(tall.Y(3), 66);
}

TEST(PlaceTiles, OnlyFreeEntriesTakeTiles)
{
    // Positions follow the tile's place in the block, not the entry number: entries 3, 5 and 6
    // still stand side by side at 10, 18 and 26. When entries run out, the remaining tiles are
    // dropped. In the last row 250 + 8 = 258 wraps to 2. Only the X values listed are checked, so
    // the 64-sprite case samples its first three.
    const struct {
        const char* name;
        std::vector<int> onScreen;
        int tiles, width, x;
        Selection used;
        std::vector<int> xs;
    } cases[] = {
        {"gaps are filled in index order", {0, 1, 2, 4}, 3, 3, 10, {3, 5, 6}, {10, 18, 26}},
        {"two free for three tiles",
            [] {
                std::vector<int> all(62);
                std::iota(all.begin(), all.end(), 0);
                return all;
            }(),
            3, 3, 10, {62, 63}, {10, 18}},
        {"no entry free",
            [] {
                std::vector<int> all(64);
                std::iota(all.begin(), all.end(), 0);
                return all;
            }(),
            3, 3, 10, {}, {}},
        {"70 tiles, 64 placed", {}, 70, 8, 0,
            [] {
                Selection all(64);
                std::iota(all.begin(), all.end(), 0);
                return all;
            }(),
            {0, 8, 16}},
        {"a block past the right edge wraps", {}, 2, 2, 250, {0, 1}, {250, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Table table;
        // Y 100 makes the entry count as occupied, and the odd tile and attributes would reveal an
        // overwrite.
        for (const int entry : c.onScreen)
            table.Put(entry, 100, 200, 0x77, 1);
        const Table before = table;
        std::vector<int> tiles(static_cast<size_t>(c.tiles));
        // Consecutive tile numbers from 0x40 let the check below tell which tile landed in which
        // entry.
        std::iota(tiles.begin(), tiles.end(), 0x40);
        const Selection used = PlaceTiles(table.Span(), tiles, c.width, c.x, 20, false, 1);
        EXPECT_EQ(used, c.used);
        for (size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_EQ(table.X(used[i]), c.xs[i]);
            EXPECT_EQ(table.Field(used[i], 1), 0x40 + static_cast<int>(i));
        }
        for (const int entry : c.onScreen)
            EXPECT_EQ(At(table, entry), At(before, entry));
    }
}

TEST(PlaceTiles, RowsThatReachTheHiddenBandAreFreeNextTime)
{
    Table table;
    // With one tile per row the second sprite lands at 232 + 8 = 240, which is already hidden. Its
    // entry is therefore offered again, while entry 0 at Y 232 stays taken.
    PlaceTiles(table.Span(), std::vector<int>{1, 2}, 1, 0, 232, false, 0);
    EXPECT_EQ(table.Y(1), 240);
    EXPECT_EQ(FreeEntries(table.Span(), 2), (Selection{1, 2}));
}

TEST(Carry, AGroupMovesByTheMouseDisplacement)
{
    // The pair has its corner at (10, 20). Pressed at (12, 22) and released at (52, 102), it moves
    // to 52 + (10 - 12) = 50 and 102 + (20 - 22) = 100. In the parked case the corner's y is 240
    // and the offsets are 10 and 0; moving up 30 gives a corner of 210 and sprites at 220 and 210.
    const struct {
        const char* name;
        std::vector<Sprite> sprites;
        int pressX, pressY, releaseX, releaseY;
        std::vector<Sprite> after;
    } cases[] = {
        {"a pair", {{20, 5, 0x41, 10}, {20, 6, 0x02, 18}}, 12, 22, 52, 102, {{100, 5, 0x41, 50}, {100, 6, 0x02, 58}}},
        {"past the right edge", {{30, 1, 0, 250}}, 100, 100, 110, 100, {{30, 1, 0, 4}}},
        {"all parked, moved up", {{250, 1, 0, 40}, {240, 2, 0, 60}}, 100, 100, 100, 70,
            {{220, 1, 0, 40}, {210, 2, 0, 60}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Table table;
        Selection selection;
        for (size_t i = 0; i < c.sprites.size(); ++i) {
            const Sprite& s = c.sprites[i];
            // Spreads the sprites over entries 7 and 12, so that a mix-up of list position and
            // entry number would show.
            const int entry = 7 + static_cast<int>(i) * 5;
            table.Put(entry, s.y, s.x, s.tile, s.attributes);
            selection.push_back(entry);
        }
        // Has to come before Park, as it reads the positions from the table. PlaceCarried then
        // writes all four bytes from the copies, so it does not depend on what parking left there.
        const Carried carried = Carry(table.Span(), selection);
        Park(table.Span(), selection, false);
        PlaceCarried(table.Span(), carried.sprites, c.releaseX + (carried.minx - c.pressX),
            c.releaseY + (carried.miny - c.pressY));
        for (size_t i = 0; i < selection.size(); ++i)
            EXPECT_EQ(At(table, selection[i]), c.after[i]);
    }
}

TEST(Carry, TheCornerNeverPassesTheScreenEdgesAndBadIndexesAreSkipped)
{
    Table table;
    // Y 245 is below the corner's limit of 240, so the corner stays there and the sprite keeps the
    // remaining 5 as its offset. Index 64 is one past the last entry, and -1 is what SpriteAt
    // returns for no hit; both are skipped.
    table.Put(3, 245, 255);
    const Carried carried = Carry(table.Span(), Selection{3, 64, -1});
    EXPECT_EQ(carried.minx, 255);
    EXPECT_EQ(carried.miny, 240);
    ASSERT_EQ(carried.sprites.size(), 1u);
    EXPECT_EQ(carried.sprites[0].dy, 5);
}

TEST(CarriedBox, CoversTheSpritesAsTheirBytesStand)
{
    // The first pair spans x 10 to 30 + 8 and y 20 to 40 + 8, so 28 each way; tall sprites add 8
    // to the height only. With the parked sprite the bottom is 240 + 8, and 248 - 20 = 228.
    const struct {
        const char* name;
        Selection selection;
        bool tall;
        SpriteGroupBox box;
    } cases[] = {
        {"two apart", {0, 1}, false, {10, 20, 28, 28}},
        {"two apart, tall", {0, 1}, true, {10, 20, 28, 36}},
        {"X 250 reaches 258", {2}, false, {250, 30, 8, 8}},
        {"a parked sprite reaches down", {0, 3}, false, {10, 20, 8, 228}},
    };
    Table table;
    table.Put(0, 20, 10).Put(1, 40, 30).Put(2, 30, 250).Put(3, 240, 10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<SpriteGroupBox> box = CarriedBox(table.Span(), c.selection, c.tall);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->left, c.box.left);
        EXPECT_EQ(box->top, c.box.top);
        EXPECT_EQ(box->width, c.box.width);
        EXPECT_EQ(box->height, c.box.height);
    }
    // An empty selection gives no box at all, not one of zero size.
    EXPECT_FALSE(CarriedBox(table.Span(), Selection{}, false));
}

TEST(ClipToView, TheImageIsCutToTheViewOnEverySide)
{
    const Area view{100, 50, 612, 530};
    // The image is 16 x 8 at zoom 2, so it covers 32 x 16 on the view. Source values are in image
    // pixels and the position in view pixels: at x 90, ten view pixels are cut, which makes
    // sourceX 5 and leaves a width of 11. An image starting exactly on the right edge, 612, has
    // nothing to show.
    const struct {
        const char* name;
        double x, y;
        std::optional<Clip> clip;
    } cases[] = {
        {"inside", 200, 100, Clip{0, 0, 16, 8, 200, 100}},
        {"left", 90, 100, Clip{5, 0, 11, 8, 100, 100}},
        {"top", 200, 44, Clip{0, 3, 16, 5, 200, 50}},
        {"right", 600, 100, Clip{0, 0, 6, 8, 600, 100}},
        {"bottom", 200, 520, Clip{0, 0, 16, 5, 200, 520}},
        {"wholly outside", 700, 100, std::nullopt},
        {"touching the right edge only", 612, 100, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Clip> clip = ClipToView(c.x, c.y, 16, 8, 2, view);
        ASSERT_EQ(clip.has_value(), c.clip.has_value());
        if (!clip)
            continue;
        EXPECT_DOUBLE_EQ(clip->sourceX, c.clip->sourceX);
        EXPECT_DOUBLE_EQ(clip->sourceY, c.clip->sourceY);
        EXPECT_DOUBLE_EQ(clip->sourceWidth, c.clip->sourceWidth);
        EXPECT_DOUBLE_EQ(clip->sourceHeight, c.clip->sourceHeight);
        EXPECT_DOUBLE_EQ(clip->x, c.clip->x);
        EXPECT_DOUBLE_EQ(clip->y, c.clip->y);
    }
}

TEST(SpriteAt, TheLowestEntryWhoseSpotHoldsThePixel)
{
    Table table;
    // Entries 9 and 4 overlap, and the one put first has the higher index, so the order of
    // creation cannot decide the result.
    table.Put(9, 100, 100).Put(4, 104, 104).Put(12, 30, 250).Put(20, 60, 20);
    // Pixel (108, 108) is the last one of entry 9 and also inside entry 4, which wins by index.
    // Entry 12 at X 250 is hit at 258, so the test does not wrap at 256. Entry 20 reaches down to
    // 60 + 8 = 68, or to 76 when tall, which is why 72 hits only then.
    const struct {
        const char* name;
        int px, py;
        bool tall;
        int entry;
    } cases[] = {
        {"overlap takes the lower index", 106, 106, false, 4},
        {"only the later one", 101, 101, false, 9},
        {"both edges included", 108, 108, false, 4},
        {"past the right edge", 258, 38, false, 12},
        {"12 below Y in 8x8 misses", 22, 72, false, -1},
        {"12 below Y when tall hits", 22, 72, true, 20},
        {"nothing there", 0, 0, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SpriteAt(table.Span(), c.px, c.py, c.tall), c.entry);
    }
}

TEST(ColourOneEntry, ColourOneOfTheSpriteSubPalette)
{
    // Only the low two attribute bits choose the sub-palette: 0x23 gives 3, so 16 + 12 + 1 = 29,
    // and 0xFE gives 2, so 16 + 8 + 1 = 25.
    EXPECT_EQ(ColourOneEntry(0x23), 29);
    EXPECT_EQ(ColourOneEntry(0x00), 17);
    EXPECT_EQ(ColourOneEntry(0xFE), 25);
}

}  // namespace
