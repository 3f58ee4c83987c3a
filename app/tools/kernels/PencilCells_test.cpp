#include "tools/kernels/PencilCells.h"

#include <gtest/gtest.h>

#include <set>

namespace qor::tools {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t GREY = 85;
constexpr int PAGE_RGBA = nes::PAGE_SIZE * nes::PAGE_SIZE * 4;

// A stamp `w` x `h` of one opaque grey, or transparent.
BrushPicture Stamp(int w, int h, uint8_t grey, bool opaque = true)
{
    BrushPicture picture(w, h);
    for (size_t at = 0; at < picture.pixels.size(); at += 4) {
        picture.pixels[at] = picture.pixels[at + 1] = picture.pixels[at + 2] = grey;
        picture.pixels[at + 3] = opaque ? 255 : 0;
    }
    return picture;
}

// The page's grey 0 with the given tiles filled with `grey`.
Bytes Page(std::initializer_list<int> filled = {}, uint8_t grey = GREY)
{
    Bytes page(PAGE_RGBA, 0);
    for (size_t at = 3; at < page.size(); at += 4)
        page[at] = 255;
    TilePixels pixels;
    for (size_t at = 0; at < pixels.size(); at += 4)
        pixels[at] = pixels[at + 1] = pixels[at + 2] = grey, pixels[at + 3] = 255;
    for (int tile : filled)
        WriteTile(page, tile, pixels);
    return page;
}

// The tiles of a page that are not grey 0.
std::set<int> Drawn(const Bytes& page)
{
    std::set<int> tiles;
    for (int tile = 0; tile < nes::PAGE_TILES; ++tile)
        if (!BlankTile(ReadTile(page, tile)))
            tiles.insert(tile);
    return tiles;
}

Bytes HiddenOam()
{
    Bytes oam(nes::OAM_BYTES, 0);
    for (int entry = 0; entry < nes::OAM_ENTRIES; ++entry)
        oam[size_t(entry) * nes::OAM_ENTRY_BYTES + nes::OAM_Y] = nes::OAM_HIDDEN_Y;
    return oam;
}

TEST(PencilCells, TilesAreTheirBlocksOfThePage)
{
    Bytes page = Page({17});
    // Tile 17 is the page's second tile row, second column: pixels x 8-15, y 8-15.
    for (int y = 0; y < nes::PAGE_SIZE; ++y)
        for (int x = 0; x < nes::PAGE_SIZE; ++x)
            EXPECT_EQ(page[size_t(y * nes::PAGE_SIZE + x) * 4], x / 8 == 1 && y / 8 == 1 ? GREY : 0) << x << "," << y;
    EXPECT_EQ(Drawn(page), std::set<int>({17}));

    // A page too short for the tile's rows reads them 0 and takes no writes.
    Bytes shortPage(size_t(nes::PAGE_SIZE) * 4 * 4, 7);
    EXPECT_EQ(ReadTile(shortPage, 0)[4 * 8 * 3], 7);
    EXPECT_EQ(ReadTile(shortPage, 0)[4 * 8 * 4], 0);
    WriteTile(shortPage, 16, ReadTile(page, 17));
    EXPECT_EQ(shortPage, Bytes(size_t(nes::PAGE_SIZE) * 4 * 4, 7));
}

struct NametableCase {
    const char* name;
    bool freeDraw, drawPixels, drawAttributes, noFreeTiles;
    uint8_t stampGrey;
    std::array<uint8_t, 3> rowBefore;
    std::array<uint8_t, 3> rowAfter;
    std::set<int> drawn;
    int attributes;  // the first attribute byte afterwards
};

TEST(PencilCells, NametableCellsFollowFreeDrawAndTheToggles)
{
    // The stamp covers cells 0-2 of row 0; every other cell shows tile 0.
    const NametableCase cases[] = {
        {"the shown tiles are drawn", false, true, false, false, GREY, {0, 0, 0}, {0, 0, 0}, {0}, 0},
        {"free draw gives each shared tile a free copy", true, true, false, false, GREY, {0, 0, 0}, {1, 2, 3}, {1, 2, 3}, 0},
        {"a tile left in one cell is drawn in place", true, true, false, false, GREY, {5, 5, 0}, {1, 5, 2}, {1, 2, 5}, 0},
        // Cells 0 and 1 are the byte's top-left quadrant, cell 2 its top-right; the stamp's grey 0
        // changes no pixel.
        {"attributes alone", false, false, true, false, 0, {0, 0, 0}, {0, 0, 0}, {}, 2 | 2 << 2},
        {"no free tile left skips the cell", true, true, true, true, GREY, {0, 0, 0}, {0, 0, 0}, {}, 0},
    };
    for (const NametableCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes nametables(nes::NAMETABLES_BYTES, 0), page = Page(), oam = HiddenOam();
        std::copy(c.rowBefore.begin(), c.rowBefore.end(), nametables.begin());
        const chr::FreeTileSearch search{nametables, oam, page, 0, 0, 0, false, false};
        chr::TileFlags free = chr::FindFreeTiles(search).free;
        if (c.noFreeTiles)
            free = {};
        NametableCanvas canvas{nametables, 0, page, {free, search}, c.freeDraw, c.drawPixels, c.drawAttributes, 2};
        const std::vector<Cell> cells = {{0, 0, 0, 0}, {1, 0, 1, 0}, {2, 0, 2, 0}};
        const PageWrites writes = PaintNametableCells(canvas, cells, Stamp(24, 8, c.stampGrey));
        EXPECT_EQ(Bytes(nametables.begin(), nametables.begin() + 3), Bytes(c.rowAfter.begin(), c.rowAfter.end()));
        EXPECT_EQ(Drawn(page), c.drawn);
        EXPECT_EQ(writes.written, (c.drawn.empty() ? WrittenRows{} : WrittenRows{0, 8}));
        EXPECT_EQ(nametables[nes::ATTRIBUTE_OFFSET], c.attributes);
        // The lists come back when free draw took a tile, without the tiles now drawn.
        ASSERT_EQ(writes.lists.has_value(), c.freeDraw && !c.drawn.empty());
        if (writes.lists) {
            for (int tile : c.drawn)
                EXPECT_EQ(writes.lists->free[size_t(tile)], 0) << tile;
        }
    }
}

struct SpriteCase {
    const char* name;
    BrushPicture stamp;
    Bytes page;
    bool allUsed;
    bool gridSprite;  // entry 7 with tile 20 fills cell (4, 2), selected
    std::vector<PaintedSprite> painted;
    std::set<int> drawn;
    bool parked;  // entry 7 parked and dropped from the selection
};

TEST(PencilCells, SpriteCellsTakeTheGridsSpritesOrNewOnes)
{
    // The used table has entry 0 (hidden in the table); the stamp covers cells (4, 2) and (5, 2), one pixel down.
    const SpriteCase cases[] = {
        {"new sprites take unused entries and free tiles", Stamp(16, 9, GREY), Page(), false, false,
            {{1, 4, 2, 0}, {2, 5, 2, 1}}, {0, 1}, false},
        {"a grid sprite is drawn into its tile", Stamp(8, 9, GREY), Page({20}, 170), false, true, {{7, 4, 2, 20}},
            {20}, false},
        {"no sprite is placed where the brush paints nothing", Stamp(16, 9, GREY, false), Page(), false, false, {},
            {}, false},
        {"the stamp's top row lies above the cells", Stamp(16, 1, GREY), Page(), false, false, {}, {}, false},
        {"no sprite is placed with every entry in use", Stamp(16, 9, GREY), Page(), true, false, {}, {}, false},
        {"a sprite the brush leaves blank is parked", Stamp(8, 9, 0), Page({20}, 170), false, true,
            {{7, 4, 2, 20}}, {}, true},
    };
    for (const SpriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes oam = HiddenOam(), page = c.page, otherPage = Page(), nametables(nes::NAMETABLES_BYTES, 0);
        std::array<bool, nes::OAM_ENTRIES> used{};
        used.fill(c.allUsed);
        used[0] = true;
        std::vector<std::optional<GridSprite>> grid(2);
        if (c.gridSprite) {
            used[7] = true;
            grid[0] = GridSprite{7, 20};
            const uint8_t entry7[] = {16, 20, 1, 32};
            std::copy(std::begin(entry7), std::end(entry7), oam.begin() + 7 * nes::OAM_ENTRY_BYTES);
        }
        // The background shows page 1, so only the sprites hold page 0's tiles.
        const chr::FreeTileSearch search{nametables, oam, page, 0, 1, 0, false, false};
        SpriteCanvas canvas{oam, {page, otherPage}, 0, false, {chr::FindFreeTiles(search).free, search}, used, {7},
            grid, 5};
        const Bytes oamBefore = oam;
        const SpriteWrites writes
            = PaintSpriteCells(canvas, std::vector<Cell>{{0, 0, 4, 2}, {1, 0, 5, 2}}, c.stamp);

        ASSERT_EQ(writes.painted.size(), c.painted.size());
        Bytes expectedOam = oamBefore;
        for (size_t k = 0; k < c.painted.size(); ++k) {
            const PaintedSprite& want = c.painted[k];
            EXPECT_EQ(writes.painted[k].entry, want.entry);
            EXPECT_EQ(writes.painted[k].column, want.column);
            EXPECT_EQ(writes.painted[k].row, want.row);
            EXPECT_EQ(writes.painted[k].tile, want.tile);
            EXPECT_TRUE(canvas.used[size_t(want.entry)] != c.parked);
            const uint8_t entry[] = {uint8_t(want.row * 8), uint8_t(want.tile), 1, uint8_t(want.column * 8)};
            std::copy(std::begin(entry), std::end(entry), expectedOam.begin() + want.entry * nes::OAM_ENTRY_BYTES);
        }
        if (c.parked)
            expectedOam[7 * nes::OAM_ENTRY_BYTES + nes::OAM_Y] = nes::OAM_HIDDEN_Y;
        EXPECT_EQ(oam, expectedOam);
        EXPECT_EQ(Drawn(page), c.drawn);
        EXPECT_EQ(otherPage, Page());
        EXPECT_EQ(writes.selectionChanged, c.parked);
        EXPECT_EQ(canvas.selection, c.parked ? oam::Selection{} : oam::Selection{7});
        // Placing a sprite rebuilds the lists: its tile is no longer free.
        const bool placed = !c.painted.empty() && !c.gridSprite;
        ASSERT_EQ(writes.page.lists.has_value(), placed);
        if (placed) {
            for (const PaintedSprite& sprite : c.painted)
                EXPECT_EQ(writes.page.lists->free[size_t(sprite.tile)], 0) << sprite.tile;
        }
    }
}

}  // namespace
}  // namespace qor::tools
