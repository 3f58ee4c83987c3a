/*
 * Checks the steps of copy and paste as plain calls from values to results: the area a selection
 * covers, the cells whose palettes go with it, the point a paste starts from, its snap to a grid,
 * and the blocks or cells it writes. The key tests cover the chords that start these actions or
 * step the history, feeding the repeat counter of one answer into the next call where a held key
 * is simulated. Rectangles have exclusive right and lower edges, while selection corners are
 * inclusive, so many expected numbers differ from their input by one. The tests share no state
 * beyond the small builders between them.
 */
#include "tools/kernels/StampModel.h"
#include "tools/kernels/ToolTable.h"

#include <gtest/gtest.h>

#include <set>

namespace qor::tools {
namespace {

// Tile number to the pixel origin of its cell, 16 tiles to a row: tile 35 is column 3, row 2, so
// (24, 16). RawPastePoint takes this mapping as an argument, which lets one selection be tested
// under two orders.
PagePoint Order8x8(int tile) { return {8 * (tile % 16), 8 * (tile / 16)}; }
// Pairs of 8x8 tiles above each other: the pair's top half starts on an even row.
PagePoint Order8x16(int tile) { return {8 * ((tile / 2) % 16), 8 * (2 * (tile / 32) + tile % 2)}; }
// Integer division drops the offset inside the tile: (21, 13) becomes (16, 8).
PagePoint PointedTile8x8(PagePoint p) { return {8 * (p.x / 8), 8 * (p.y / 8)}; }

// ---- Copy ----

CopySelections ChrTiles(int a, int b, StampRect bounds)
{
    // The corners and the bounds are set independently, nothing here derives one from the other,
    // so a caller has to pass bounds that fit its corners and its tile order.
    CopySelections s;
    s.context = qor::context::CHR;
    s.tool = qor::tool::TILE;
    s.chrTiles = {a, b};
    s.chrBounds = bounds;
    return s;
}

CopySelections ChrPixels(std::array<int, 4> corners)
{
    // Corners are x, y, x, y in page pixels; a value of -1 stands for a corner not set yet.
    CopySelections s;
    s.context = qor::context::CHR;
    s.tool = qor::tool::SELECT;
    s.chrPixels = corners;
    return s;
}

void ExpectArea(const std::optional<CopyArea>& area, StampRect rect, int width, int height)
{
    // The fatal check keeps the lines below from dereferencing an empty optional. ASSERT macros
    // need a function returning void, so the helper cannot hand anything back.
    ASSERT_TRUE(area.has_value());
    EXPECT_EQ(area->rect.left, rect.left);
    EXPECT_EQ(area->rect.up, rect.up);
    EXPECT_EQ(area->rect.right, rect.right);
    EXPECT_EQ(area->rect.down, rect.down);
    EXPECT_EQ(area->width, width);
    EXPECT_EQ(area->height, height);
}

TEST(CopyRect, TileSelectionsCopyTheirBoundsInPixels)
{
    // Corners 34 and 17 give bounds 1, 1 to 3, 3.
    ExpectArea(CopyRect(ChrTiles(34, 17, {1, 1, 3, 3})), {8, 8, 24, 24}, 16, 16);
    // Equal corners still select one whole tile, 8 x 8 pixels, not an empty area.
    ExpectArea(CopyRect(ChrTiles(0, 0, {0, 0, 1, 1})), {0, 0, 8, 8}, 8, 8);
    // In 8x16 order one tile spans two rows.
    ExpectArea(CopyRect(ChrTiles(0, 0, {0, 0, 1, 2})), {0, 0, 8, 16}, 8, 16);
    CopySelections nametable;
    nametable.context = qor::context::NAMETABLE;
    nametable.tool = qor::tool::TILE;
    // Inclusive cell corners (5, 2) and (8, 3) match exclusive bounds ending at 9, 4: four cells
    // by two, 32 x 16 pixels.
    nametable.namTiles = {5, 2, 8, 3};
    nametable.namBounds = {5, 2, 9, 4};
    const auto area = CopyRect(nametable);
    ExpectArea(area, {40, 16, 72, 32}, 32, 16);
    EXPECT_TRUE(area->nametable && !area->pixels);
}

TEST(CopyRect, PixelCornersAreInclusiveInEitherOrder)
{
    // One pixel picked twice is a 1 x 1 area, because the far edge is the larger corner plus one.
    ExpectArea(CopyRect(ChrPixels({7, 9, 7, 9})), {7, 9, 8, 10}, 1, 1);
    // Width is 12 - 3 + 1 = 10 and height 20 - 4 + 1 = 17; the next two checks expect the same
    // area from other drag directions.
    ExpectArea(CopyRect(ChrPixels({3, 4, 12, 20})), {3, 4, 13, 21}, 10, 17);
    ExpectArea(CopyRect(ChrPixels({12, 20, 3, 4})), {3, 4, 13, 21}, 10, 17);
    // Here x runs backwards while y runs forwards, so the axes have to be sorted separately;
    // swapping whole corners would not be enough.
    ExpectArea(CopyRect(ChrPixels({12, 4, 3, 20})), {3, 4, 13, 21}, 10, 17);
}

TEST(CopyRect, NothingToCopy)
{
    // A complete tile selection that most cases copy and then spoil in one respect, so that an
    // empty answer can be put down to that one change.
    const CopySelections full = ChrTiles(1, 2, {1, 0, 3, 1});
    struct Case {
        const char* what;
        CopySelections selections;
    };
    std::vector<Case> cases;
    for (const int tool : {0, 1, 6, 8}) {  // the pencil, the sprite tool and others
        CopySelections other = full;
        other.tool = tool;
        cases.push_back({"a tool that makes no selection", other});
    }
    CopySelections none = full;
    none.context = -1;
    cases.push_back({"no last selection", none});
    CopySelections oam = full;
    oam.context = 1;
    cases.push_back({"the OAM view", oam});
    CopySelections noTiles = full;
    // The second corner stays valid, so a missing first corner alone has to be enough to refuse.
    noTiles.chrTiles = {-1, 2};
    cases.push_back({"no tile selection", noTiles});
    // Three of the four numbers are usable; the single -1 must not be taken as a coordinate.
    CopySelections partPixels = ChrPixels({1, 2, -1, 4});
    cases.push_back({"a pixel selection short of a corner", partPixels});
    CopySelections namTiles = full;
    namTiles.context = qor::context::NAMETABLE;  // the CHR selection does not count on the nametable
    cases.push_back({"no nametable selection", namTiles});
    for (const Case& c : cases)
        EXPECT_FALSE(CopyRect(c.selections).has_value()) << c.what;
}

TEST(AttrCells, OneCellPerTouchedTileRowByRow)
{
    // Columns 8 to 39 and rows 16 to 31 in pixels. The cells come row by row, so index 3 ends the
    // first row at x = 32 and index 4 goes back to x = 8 one tile lower.
    const std::vector<PagePoint> tiles = AttrCells({8, 16, 40, 32});  // 4 x 2 tiles
    ASSERT_EQ(tiles.size(), 8u);
    EXPECT_EQ(tiles[0].x, 8);
    EXPECT_EQ(tiles[0].y, 16);
    EXPECT_EQ(tiles[3].x, 32);
    EXPECT_EQ(tiles[4].x, 8);
    EXPECT_EQ(tiles[4].y, 24);
    // A pixel rectangle from (5, 3) to (17, 9) inclusive touches three columns and two rows.
    const std::vector<PagePoint> pixels = AttrCells({5, 3, 18, 10});
    // Columns start at 0, 8 and 16, rows at 0 and 8. The points are tile origins, not the
    // rectangle's own corner, so index 2 has x = 16 and index 5 has y = 8.
    ASSERT_EQ(pixels.size(), 6u);
    EXPECT_EQ(pixels[2].x, 16);
    EXPECT_EQ(pixels[5].y, 8);
    EXPECT_EQ(AttrCells({9, 9, 10, 10}).size(), 1u);
}

// ---- Paste point ----

TEST(RawPastePoint, AtTheSelectionAlwaysOnTheChrPage)
{
    // The source is left at its default of pasting at the selection. The pointer is put on the
    // nametable on purpose: the place must still be on the CHR page, and with no selection it
    // falls back to (0, 0).
    PasteSource s;
    s.drawwhere = 1;
    s.namPixel = {100, 50};
    PastePlace place = RawPastePoint(s, Order8x8, PointedTile8x8);
    EXPECT_EQ(place.target, PasteTarget::Chr);
    EXPECT_EQ(place.point.x, 0);
    EXPECT_EQ(place.point.y, 0);
    s.chrTileSelection = {35, 40};
    place = RawPastePoint(s, Order8x8, PointedTile8x8);
    EXPECT_EQ(place.point.x, 24);
    EXPECT_EQ(place.point.y, 16);
    // The same tile 35 under the other order: column (35 / 2) % 16 = 1, row 2 * (35 / 32) + 35 % 2
    // = 3.
    place = RawPastePoint(s, Order8x16, PointedTile8x8);
    EXPECT_EQ(place.point.x, 8 * 1);
    EXPECT_EQ(place.point.y, 8 * 3);
    s.chrPixelSelection = {13, 5};  // the pixel selection comes first
    place = RawPastePoint(s, Order8x8, PointedTile8x8);
    EXPECT_EQ(place.point.x, 13);
    EXPECT_EQ(place.point.y, 5);
}

TEST(RawPastePoint, AtThePointerOnTheCanvasUnderIt)
{
    PasteSource s;
    // With the selection ruled out, drawwhere decides the canvas: in this test 1 gives the
    // nametable, 3 the CHR page and 2 no target.
    s.atSelection = false;
    s.drawwhere = 1;
    s.namPixel = {100, 50};
    PastePlace place = RawPastePoint(s, Order8x8, PointedTile8x8);
    EXPECT_EQ(place.target, PasteTarget::Nametable);
    EXPECT_EQ(place.point.x, 100);
    s.drawwhere = 3;
    s.chrPixel = {21, 13};
    place = RawPastePoint(s, Order8x8, PointedTile8x8);
    EXPECT_EQ(place.target, PasteTarget::Chr);
    EXPECT_EQ(place.point.x, 21);
    // The tile tool sends the pointer through PointedTile8x8, so (21, 13) drops to its tile's
    // origin (16, 8) instead of being used to the pixel.
    s.tileTool = true;
    place = RawPastePoint(s, Order8x8, PointedTile8x8);
    EXPECT_EQ(place.point.x, 16);
    EXPECT_EQ(place.point.y, 8);
    s.drawwhere = 2;  // the OAM view
    EXPECT_EQ(RawPastePoint(s, Order8x8, PointedTile8x8).target, PasteTarget::None);
}

TEST(SnapToGrid, TheCopiedSizeAnchoredAtTheLastPress)
{
    // Size 16 and a press at 20 put the grid lines at 4, 20, 36 and 52, so 45 and 50 both go back
    // to 36. The tile tool anchors on the pressed tile's origin, 16, which moves the lines to 0,
    // 16, 32 and 48. Without it, x = 2 goes forward to 4, the first line, since it lies before any
    // line on the page.
    struct Case {
        bool tileTool;
        int x, expected;
    };
    const Case cases[] = {
        {false, 45, 36},
        {false, 50, 36},
        {false, 52, 52},
        {false, 2, 4},
        {true, 45, 32},
        {true, 50, 48},
        {true, 52, 48},
        {true, 2, 0},
    };
    for (const Case& c : cases) {
        const GridSnap grid{{20, 20}, 16, 16, c.tileTool, false};
        EXPECT_EQ(SnapToGrid({c.x, 0}, grid).x, c.expected) << c.x << (c.tileTool ? " tile tool" : "");
    }
}

TEST(SnapToGrid, TheTileToolIn8x16OrderAnchorsRowsOnPairs)
{
    // A press at 9 lies in the tile row starting at 8, the lower half of a pair. Anchoring there
    // would put the paste across two pairs, so the anchor has to drop to 0; 31 likewise drops to
    // 16. The height of 64 is a multiple of 16, so each result stays on a pair's first row.
    for (const int press : {0, 9, 20, 31, 47}) {
        const GridSnap grid{{0, press}, 16, 64, true, true};
        for (const int y : {0, 17, 70, 127})
            EXPECT_EQ(SnapToGrid({0, y}, grid).y % 16, 0) << press << " " << y;
    }
    // A negative press leaves a negative point, which the paste then clips.
    EXPECT_LT(SnapToGrid({0, 0}, {{-20, 0}, 16, 16, false, false}).x, 0);
}

// ---- Extent and blocks ----

TEST(PasteExtent, TileOriginOffsetAndRoundedExtent)
{
    // Point 13 is tile 1 plus 5 pixels. Offset 5 and width 10 reach 15, rounded up to 16, so the
    // extent takes in the whole of the last tile touched.
    const PasteExtent e = PasteExtentOf({13, 5}, 10, 10, true);
    EXPECT_EQ(e.tx, 1);
    EXPECT_EQ(e.ty, 0);
    EXPECT_EQ(e.ox, 5);
    EXPECT_EQ(e.oy, 5);
    EXPECT_EQ(e.ew, 16);
    EXPECT_EQ(e.eh, 16);
    // On a tile boundary the offset is 0 and the size is already a multiple of 8, so no extra tile
    // is added.
    const PasteExtent exact = PasteExtentOf({8, 8}, 16, 8, true);
    EXPECT_EQ(exact.ew, 16);
    EXPECT_EQ(exact.eh, 8);
    // An import's extent is taken as it comes.
    EXPECT_EQ(PasteExtentOf({3, 0}, 16, 8, false).ew, 19);
}

// Turns block targets back into tile numbers, the reverse of Order8x8. A set drops order and
// duplicates, so tests that care about either look at the blocks themselves.
std::set<int> PageTiles(const std::vector<PasteBlock>& blocks)
{
    std::set<int> tiles;
    for (const PasteBlock& b : blocks)
        tiles.insert(b.toX / 8 + 16 * (b.toY / 8));
    return tiles;
}

TEST(PixelPasteCells, TheChrPageContinuesOnTheNextRowAndEndsAtItsLastTile)
{
    // Pixels 13 to 22 across and 5 to 14 down touch columns 1 and 2 in rows 0 and 1.
    EXPECT_EQ(
        PageTiles(PixelPasteCells(PasteExtentOf({13, 5}, 10, 10, true), false, {})), (std::set<int>{1, 2, 17, 18}));
    // The second block would be column 16 of row 0, which as a tile number is 16, the first tile
    // of row 1. Its source offset is still 8: only the target wraps.
    const std::vector<PasteBlock> wrapped = PixelPasteCells(PasteExtentOf({120, 0}, 16, 8, true), false, {});
    ASSERT_EQ(wrapped.size(), 2u);
    EXPECT_EQ(wrapped[1].fromX, 8);
    EXPECT_EQ(wrapped[1].toX, 0);
    EXPECT_EQ(wrapped[1].toY, 8);  // tile 16
    // Tile 255 is the last. The block to its right would be tile 256 and the lower two come later
    // still, so one of four remains.
    EXPECT_EQ(PageTiles(PixelPasteCells(PasteExtentOf({120, 120}, 16, 16, true), false, {})), (std::set<int>{255}));
    // A negative point: the blocks off the page are dropped, the rest keep their place.
    const std::vector<PasteBlock> clipped = PixelPasteCells(PasteExtentOf({-12, 0}, 16, 8, true), false, {});
    // Of pixels -12 to 3 only 0 to 3 are on the page, all in tile 0.
    EXPECT_EQ(PageTiles(clipped), (std::set<int>{0}));
}

TEST(PixelPasteCells, ThroughTheNametableTheCellsTilesOnTheVisibleScreenOnly)
{
    // A full nametable: 960 cell bytes, then 64 attribute bytes. Values follow the cell number, so
    // a block's target tells which cell was read, and the fill after the cells would show up if
    // the attributes were read as tiles.
    std::vector<uint8_t> nametable(1024, 0);
    for (int cell = 0; cell < 960; ++cell)
        nametable[static_cast<size_t>(cell)] = static_cast<uint8_t>(cell % 200);
    for (int i = 960; i < 1024; ++i)
        nametable[static_cast<size_t>(i)] = 0xEE;  // attribute bytes, never a tile
    // Two columns from column 31 and two rows from row 29: only cell (31, 29) is on the screen.
    const std::vector<PasteBlock> edge = PixelPasteCells(PasteExtentOf({248, 232}, 16, 16, true), true, nametable);
    // Column 32 would run on into the next row and row 30 into the attribute bytes. Unlike the CHR
    // page, the nametable does not wrap, so both are dropped.
    ASSERT_EQ(edge.size(), 1u);
    EXPECT_EQ(edge[0].cell, 29 * 32 + 31);
    // Cell 959 holds 959 % 200 = 159, which is column 15, row 9 of the page: target (120, 72).
    const int tile = (29 * 32 + 31) % 200;
    EXPECT_EQ(edge[0].toX, 8 * (tile % 16));
    EXPECT_EQ(edge[0].toY, 8 * (tile / 16));
    // Two cells showing one tile both write to it, the later one last.
    nametable[0] = nametable[1] = 7;
    const std::vector<PasteBlock> same = PixelPasteCells(PasteExtentOf({0, 0}, 16, 8, true), true, nametable);
    // Neither block is merged away. Their order matters because the later one overwrites the
    // earlier.
    ASSERT_EQ(same.size(), 2u);
    EXPECT_EQ(same[0].toX, same[1].toX);
    EXPECT_EQ(same[1].fromX, 8);
    // Pixels -40 to -25 lie wholly left of the screen; wrapping them would hit cells of another
    // row.
    EXPECT_TRUE(PixelPasteCells(PasteExtentOf({-40, 0}, 16, 8, true), true, nametable).empty());
}

TEST(PartDestination, AMirroredRectangleKeepsItsColumns)
{
    // Drawn at x + 12 with a scale of -1, 12 columns wide: the columns x .. x + 11.
    EXPECT_EQ(PartDestination({5, 3}, 12, 4, -1, 1).x, 17);
    EXPECT_EQ(PartDestination({5, 3}, 12, 4, -1, 1).y, 3);
    // Each axis shifts only for its own negative scale: the start is drawn at 3 + 4 = 7 and the
    // part extends back from there.
    EXPECT_EQ(PartDestination({5, 3}, 12, 4, 1, -1).y, 7);
    EXPECT_EQ(PartDestination({5, 3}, 12, 4, 1, 1).x, 5);
}

// ---- Tile paste ----

TEST(TilePastePlan, TilesAndAttributesRowByRow)
{
    // The lists run row by row over a 2 x 2 area, so index 2 is the first entry of the second row:
    // column 30, row 4 + 1.
    const std::vector<int> tiles{1, 2, 3, 4}, attrs{3, 2, 1, 0};
    TilePasteSource s{2, 2, {30, 4}, tiles, attrs};
    const TilePaste plan = TilePastePlan(s);
    ASSERT_EQ(plan.tiles.size(), 4u);
    EXPECT_EQ(plan.tiles[2].column, 30);
    EXPECT_EQ(plan.tiles[2].row, 5);
    EXPECT_EQ(plan.tiles[2].tile, 3);
    ASSERT_EQ(plan.attrs.size(), 4u);
    // Attributes name their target by cell number, 5 * 32 + 31 = 191, where tiles carry column and
    // row.
    EXPECT_EQ(plan.attrs[3].cell, 5 * 32 + 31);
    EXPECT_EQ(plan.attrs[3].palette, 0);
}

TEST(TilePastePlan, CellsOffTheNametableTakeNothingAndKeepTheListsAligned)
{
    const std::vector<int> tiles{1, 2, 3, 4}, attrs{3, 2, 1, 0};
    // Entries 2 and 4 fall on column 32 and are skipped but still use up their place in the lists.
    // Otherwise the second row would start with tile 2 and its palette.
    const TilePaste right = TilePastePlan({2, 2, {31, 0}, tiles, attrs});
    ASSERT_EQ(right.tiles.size(), 2u);
    EXPECT_EQ(right.tiles[1].tile, 3);  // the next row starts with its own entry
    EXPECT_EQ(right.tiles[1].row, 1);
    ASSERT_EQ(right.attrs.size(), 2u);
    EXPECT_EQ(right.attrs[1].palette, 1);
    // Row 30 does not exist, so the whole second row is dropped and no attribute write reaches
    // past cell 959.
    const TilePaste below = TilePastePlan({2, 2, {0, 29}, tiles, attrs});
    ASSERT_EQ(below.tiles.size(), 2u);
    for (const AttrWrite& a : below.attrs)
        EXPECT_LT(a.cell, 960);
}

TEST(TilePastePlan, ShortListsTogglesAndTheChrSubpalette)
{
    // One entry each for an area of two cells: the second cell gets no write instead of a read
    // past the end of a list.
    const std::vector<int> tiles{9}, attrs{2};
    const TilePaste shorter = TilePastePlan({2, 1, {0, 0}, tiles, attrs});
    EXPECT_EQ(shorter.tiles.size(), 1u);
    EXPECT_EQ(shorter.attrs.size(), 1u);
    // From CHR there is no attribute list. Each of the two cells takes the sub-palette, even the
    // second one, for which the tile list has no entry.
    TilePasteSource fromChr{2, 1, {0, 0}, tiles, {}};
    fromChr.fromChr = true;
    fromChr.subpalette = 3;
    const TilePaste chr = TilePastePlan(fromChr);
    ASSERT_EQ(chr.attrs.size(), 2u);
    EXPECT_EQ(chr.attrs[1].palette, 3);
    TilePasteSource off = fromChr;
    // The switches are separate fields; with both off the plan is empty although the input is
    // usable.
    off.drawTiles = off.drawAttrs = false;
    const TilePaste none = TilePastePlan(off);
    EXPECT_TRUE(none.tiles.empty() && none.attrs.empty());
}

// ---- Keys ----

// The frames (counted from the press) in which a held key steps, the controller adding 1 to the
// counter before the keys run in every frame.
std::vector<int> HeldSteps(double counter, int frames)
{
    std::vector<int> steps;
    for (int frame = 0; frame < frames; ++frame) {
        counter += 1;
        EditKeys keys;
        keys.ctrl = keys.zHeld = true;
        // The press is reported in the first frame only, so later steps can come only from the key
        // being held.
        keys.zDown = frame == 0;
        const HistoryKeys answer = UndoRedoKeys(keys, counter, 10);
        EXPECT_TRUE(answer.handled);
        if (answer.step == HistoryStep::Undo)
            steps.push_back(frame);
        // The answer's counter has to go back in; this is how a step imposes the pause before the
        // next one.
        counter = answer.counter;
    }
    return steps;
}

TEST(UndoRedoKeys, AHeldKeyRepeatsAfterALongThenShortPauses)
{
    // Steps come once the counter is above 10. Gaps of 41 and then 21 frames fit a counter of -30
    // after the press and -10 after a repeat: -30 + 41 = 11 and -10 + 21 = 11.
    EXPECT_EQ(HeldSteps(500, 90), (std::vector<int>{0, 41, 62, 83}));
    // Lowered by a write-tool key, the first step waits for the counter.
    EXPECT_EQ(HeldSteps(-10, 30), (std::vector<int>{20}));
}

TEST(UndoRedoKeys, ReleasesReArmAndCtrlAloneGoesOn)
{
    EditKeys up;
    up.zUp = true;
    // The release lifts the counter from -25 to the 10 passed in, ending a pause still running,
    // and counts as handled though it steps nothing.
    const HistoryKeys rearmed = UndoRedoKeys(up, -25, 10);
    EXPECT_TRUE(rearmed.handled);
    EXPECT_EQ(rearmed.counter, 10);
    // Tapping: each press after a release steps at once (the counter climbs past 10 in the frame).
    EditKeys tap;
    tap.ctrl = tap.zHeld = tap.zDown = true;
    EXPECT_EQ(UndoRedoKeys(tap, rearmed.counter + 1, 10).step, HistoryStep::Undo);
    EditKeys ctrl;
    ctrl.ctrl = true;
    // Ctrl without a letter is left unhandled, which keeps the frame open for other keys.
    EXPECT_FALSE(UndoRedoKeys(ctrl, 50, 10).handled);
    EditKeys both;
    // Z is looked at before Y; with both held only the undo happens, and Y gets its turn once Z is
    // no longer held.
    both.ctrl = both.zHeld = both.yHeld = true;
    EXPECT_EQ(UndoRedoKeys(both, 50, 10).step, HistoryStep::Undo);
    both.zHeld = false;
    EXPECT_EQ(UndoRedoKeys(both, 50, 10).step, HistoryStep::Redo);
    EditKeys z;
    z.zHeld = z.zDown = true;  // without Ctrl
    EXPECT_FALSE(UndoRedoKeys(z, 50, 10).handled);
}

TEST(UndoRedoKeys, AChordPressedAndLetGoInOneFrameStepsOnce)
{
    struct Case {
        const char* keys;
        EditKeys state;
        HistoryStep expected;
    };
    // A key that goes down and up within one frame is never seen as held, so the builder leaves
    // zHeld and yHeld false. Ctrl counts as present in the frame of its release.
    auto frame = [](bool ctrl, bool ctrlUp, char letter, bool letterUp) {
        EditKeys k;
        k.ctrl = ctrl || ctrlUp;
        k.ctrlUp = ctrlUp;
        k.zDown = letter == 'Z';
        k.yDown = letter == 'Y';
        k.zUp = letterUp && letter == 'Z';
        k.yUp = letterUp && letter == 'Y';
        return k;
    };
    const Case cases[] = {
        {"Ctrl and Z both tapped", frame(false, true, 'Z', true), HistoryStep::Undo},
        {"Ctrl and Y both tapped", frame(false, true, 'Y', true), HistoryStep::Redo},
        {"Z tapped under a held Ctrl", frame(true, false, 'Z', true), HistoryStep::Undo},
        {"Z tapped without Ctrl", frame(false, false, 'Z', true), HistoryStep::None},
        {"Ctrl let go, no letter pressed", frame(false, true, ' ', false), HistoryStep::None},
    };
    for (const Case& c : cases) {
        // At -25 a held key would still be waiting. The expected steps show that a release in the
        // frame skips the pause, and the counter comes back at 10 in each case.
        const HistoryKeys answer = UndoRedoKeys(c.state, -25, 10);
        EXPECT_TRUE(answer.handled) << c.keys;
        EXPECT_EQ(answer.step, c.expected) << c.keys;
        EXPECT_EQ(answer.counter, 10) << c.keys;
    }
}

// Ctrl let go in the frame its letter went down: a clipboard letter leaves the frame to the clipboard
// keys, the counter re-armed all the same; a Z in the same frame still undoes and takes it.
TEST(UndoRedoKeys, AQuickClipboardChordGoesOnToTheClipboardKeys)
{
    for (const char letter : {'C', 'V', 'X'}) {
        EditKeys k;
        k.ctrl = k.ctrlUp = true;
        k.cDown = letter == 'C';
        k.vDown = letter == 'V';
        k.xDown = letter == 'X';
        const HistoryKeys answer = UndoRedoKeys(k, -25, 10);
        EXPECT_FALSE(answer.handled) << letter;
        EXPECT_EQ(answer.step, HistoryStep::None) << letter;
        EXPECT_EQ(answer.counter, 10) << letter;
        // The same state goes to the clipboard keys, as it would in a frame the history keys did
        // not handle, and has to give an action there.
        EXPECT_NE(CopyPasteKeys(k), ClipboardAction::None) << letter;
    }
    EditKeys undoAndCopy;
    undoAndCopy.ctrl = undoAndCopy.ctrlUp = undoAndCopy.zDown = undoAndCopy.cDown = true;
    EXPECT_TRUE(UndoRedoKeys(undoAndCopy, -25, 10).handled);
}

TEST(CopyPasteKeys, TheFirstCombinationThatApplies)
{
    struct Case {
        const char* keys;
        EditKeys state;
        ClipboardAction expected;
    };
    // Sets the letter as pressed in this frame, not held: the clipboard keys act on the press.
    auto keys = [](bool ctrl, bool shift, bool alt, char letter) {
        EditKeys k;
        k.ctrl = ctrl;
        k.shift = shift;
        k.alt = alt;
        k.cDown = letter == 'C';
        k.vDown = letter == 'V';
        k.xDown = letter == 'X';
        return k;
    };
    // Shift outranks Alt for V, Alt makes no difference to C, and Shift none to X. Without Ctrl no
    // letter acts.
    const Case cases[] = {
        {"Ctrl+Shift+C", keys(true, true, false, 'C'), ClipboardAction::CopyExternal},
        {"Ctrl+C", keys(true, false, false, 'C'), ClipboardAction::Copy},
        {"Ctrl+Alt+C", keys(true, false, true, 'C'), ClipboardAction::Copy},
        {"Ctrl+Shift+V", keys(true, true, false, 'V'), ClipboardAction::PasteExternal},
        {"Ctrl+Shift+Alt+V", keys(true, true, true, 'V'), ClipboardAction::PasteExternal},
        {"Ctrl+Alt+V", keys(true, false, true, 'V'), ClipboardAction::PasteStretch},
        {"Ctrl+V", keys(true, false, false, 'V'), ClipboardAction::Paste},
        {"Ctrl+X", keys(true, false, false, 'X'), ClipboardAction::Cut},
        {"Ctrl+Shift+X", keys(true, true, false, 'X'), ClipboardAction::Cut},
        {"C", keys(false, false, false, 'C'), ClipboardAction::None},
        {"V", keys(false, false, false, 'V'), ClipboardAction::None},
        {"X", keys(false, false, false, 'X'), ClipboardAction::None},
        {"Ctrl", keys(true, false, false, ' '), ClipboardAction::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CopyPasteKeys(c.state), c.expected) << c.keys;
    // Two letters pressed at once give one action, and C is preferred to X, so the selection is
    // copied and not cut.
    EditKeys cutAndCopy = keys(true, false, false, 'X');
    cutAndCopy.cDown = true;
    EXPECT_EQ(CopyPasteKeys(cutAndCopy), ClipboardAction::Copy);
}

TEST(CopyPasteKeys, TheLogTexts)
{
    // The texts are matched to the letter, including the small v of the external paste where the
    // others end in a capital.
    EXPECT_EQ(ClipboardActionLog(ClipboardAction::CopyExternal), "copy external (ctrl shift C)");
    EXPECT_EQ(ClipboardActionLog(ClipboardAction::Copy), "copy (ctrl C)");
    EXPECT_EQ(ClipboardActionLog(ClipboardAction::PasteExternal), "paste external (ctrl shift v)");
    EXPECT_EQ(ClipboardActionLog(ClipboardAction::PasteStretch), "paste stretch (ctrl alt V)");
    EXPECT_EQ(ClipboardActionLog(ClipboardAction::Paste), "paste (ctrl V)");
    EXPECT_EQ(ClipboardActionLog(ClipboardAction::Cut), "cut (ctrl X)");
}

}  // namespace
}  // namespace qor::tools
