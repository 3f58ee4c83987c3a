/*
 * Works out, without drawing or writing anything itself, what a copy takes and where a paste goes.
 * A copy turns the selection into a pixel rectangle, whose size can then serve as the grid that
 * paste points snap to. A paste point is found first, optionally snapped, and then becomes either
 * whole-tile blocks or a list of nametable writes. The key functions are separate from this: they
 * map one frame's keys to an action, and the repeat counter is passed in and handed back because
 * nothing is stored here.
 */
#include "tools/kernels/StampModel.h"

#include <algorithm>
#include <cmath>

#include "document/Nes.h"
#include "shell/kernels/DrawTargets.h"
#include "tools/kernels/ToolTable.h"

namespace qor::tools {

namespace {

constexpr int PAIR_HEIGHT = 2 * nes::TILE_SIZE;
constexpr double EPSILON = 1e-5;  // the scripts' equality

// A single -1 is enough to make a selection count as absent.
bool AllSet(std::span<const int> corners)
{
    return std::none_of(corners.begin(), corners.end(), [](int corner) { return corner == -1; });
}

StampRect Scaled(const StampRect& tiles, int scale)
{
    return {tiles.left * scale, tiles.up * scale, tiles.right * scale, tiles.down * scale};
}

// Whole tiles covering `value` pixels (0 or less for none).
int TilesOver(int value) { return value <= 0 ? 0 : (value + nes::TILE_SIZE - 1) / nes::TILE_SIZE; }

// Column and row are tested separately because a cell number alone would not reveal a column that
// ran past the edge of its row.
bool OnNametable(int column, int row)
{
    return column >= 0 && column < nes::NAMETABLE_COLUMNS && row >= 0 && row < nes::NAMETABLE_ROWS;
}

}  // namespace

std::optional<CopyArea> CopyRect(const CopySelections& s)
{
    // Contexts and tools outside these pairs copy nothing, so the two flags below can treat "not
    // nametable" as CHR and "not select" as the tile tool.
    if (s.context != qor::context::NAMETABLE && s.context != qor::context::CHR)
        return std::nullopt;
    if (s.tool != qor::tool::SELECT && s.tool != qor::tool::TILE)
        return std::nullopt;
    const bool nametable = s.context == qor::context::NAMETABLE;
    const bool pixels = s.tool == qor::tool::SELECT;
    StampRect raw;
    if (pixels) {
        const std::array<int, 4>& corners = nametable ? s.namPixels : s.chrPixels;
        if (!AllSet(corners))
            return std::nullopt;
        raw = {corners[0], corners[1], corners[2], corners[3]};
    } else {
        // The tile selection only decides whether there is something to copy; the rectangle itself
        // comes from the bounds, converted from tiles to pixels.
        const bool valid = nametable ? AllSet(s.namTiles) : AllSet(s.chrTiles);
        if (!valid)
            return std::nullopt;
        raw = Scaled(nametable ? s.namBounds : s.chrBounds, nes::TILE_SIZE);
    }
    // Pixel corners both belong to the selection, so the far side moves out by one: corners 10 and
    // 3 give 3 to 11, width 8. Tile bounds are exclusive already.
    const int inclusive = pixels ? 1 : 0;
    CopyArea area{nametable, pixels,
        {std::min(raw.left, raw.right), std::min(raw.up, raw.down), std::max(raw.left, raw.right) + inclusive,
            std::max(raw.up, raw.down) + inclusive}};
    // The size never falls below 1, even for empty bounds, and SnapToGrid, which divides by the
    // copied size, depends on that.
    area.width = std::max(area.rect.right - area.rect.left, 1);
    area.height = std::max(area.rect.down - area.rect.up, 1);
    return area;
}

std::vector<PagePoint> AttrCells(const StampRect& rect)
{
    std::vector<PagePoint> cells;
    // The near edge rounds down and the far edge rounds up. Pixels 3 to 11 touch tiles 0 and 1,
    // giving cell origins 0 and 8; the max keeps at least one cell for an empty rectangle.
    const int left = rect.left / nes::TILE_SIZE, up = rect.up / nes::TILE_SIZE;
    const int right = std::max(TilesOver(rect.right), left + 1), down = std::max(TilesOver(rect.down), up + 1);
    for (int row = up; row < down; ++row)
        for (int column = left; column < right; ++column)
            cells.push_back({column * nes::TILE_SIZE, row * nes::TILE_SIZE});
    return cells;
}

PastePlace RawPastePoint(const PasteSource& s, TileOrigin tileOrigin, PointedTileOrigin pointedTile)
{
    // Pasting at the selection overrides the canvas under the pointer, so both canvas tests apply
    // only without it.
    if (s.drawwhere == qor::drawn::NAMETABLE && !s.atSelection) {
        PastePlace place{PasteTarget::Nametable, {0, 0}};
        if (s.namPixel.x != -1 && s.namPixel.y != -1)
            place.point = s.namPixel;
        return place;
    }
    // The default place has the target None, which tells the caller that there is nowhere to
    // paste.
    if (s.drawwhere != qor::drawn::CHR && !s.atSelection)
        return {};
    PastePlace place{PasteTarget::Chr, {0, 0}};
    // A pixel selection wins over a tile selection; with neither, the paste goes to the page's
    // origin.
    if (s.atSelection) {
        if (s.chrPixelSelection[0] != -1 && s.chrPixelSelection[1] != -1)
            place.point = {s.chrPixelSelection[0], s.chrPixelSelection[1]};
        else if (s.chrTileSelection[0] != -1 && s.chrTileSelection[1] != -1)
            place.point = tileOrigin(s.chrTileSelection[0]);
        return place;
    }
    // With the tile tool the pointer is moved to its tile's origin, otherwise the exact pixel is
    // kept.
    if (s.chrPixel.x != -1 && s.chrPixel.y != -1)
        place.point = s.tileTool ? pointedTile(s.chrPixel) : s.chrPixel;
    return place;
}

PagePoint SnapToGrid(PagePoint point, const GridSnap& grid)
{
    // The remainder is the anchor's offset within one grid cell. A press at 21 with width 16 gives
    // 5, so a point at 40 snaps to 5 + 16 * 2 = 37.
    int mx = grid.lastPress.x % grid.copyWidth;
    int my = grid.lastPress.y % grid.copyHeight;
    // Tile copies must land on tile edges, so the offset is cut to whole tiles, or to tile pairs
    // vertically in 8x16 order: an offset of 29 becomes 24, or 16 with pairs.
    if (grid.tileTool) {
        mx -= mx % nes::TILE_SIZE;
        my -= my % (grid.pairs ? PAIR_HEIGHT : nes::TILE_SIZE);
    }
    return {mx + grid.copyWidth * ((point.x - mx) / grid.copyWidth),
        my + grid.copyHeight * ((point.y - my) / grid.copyHeight)};
}

PasteExtent PasteExtentOf(PagePoint point, int width, int height, bool roundUp)
{
    PasteExtent e;
    // Division truncates towards 0, so a point at -3 keeps tile 0 and gets the offset -3.
    e.tx = point.x / nes::TILE_SIZE;
    e.ty = point.y / nes::TILE_SIZE;
    e.ox = point.x - nes::TILE_SIZE * e.tx;
    e.oy = point.y - nes::TILE_SIZE * e.ty;
    // Measured from the tile origin, not from the image: a point at 13 with width 8 has offset 5
    // and reaches 13, which rounding up extends to 16.
    e.ew = e.ox + width;
    e.eh = e.oy + height;
    if (roundUp) {
        e.ew = TilesOver(e.ew) * nes::TILE_SIZE;
        e.eh = TilesOver(e.eh) * nes::TILE_SIZE;
    }
    return e;
}

std::vector<PasteBlock> PixelPasteCells(
    const PasteExtent& extent, bool throughNametable, std::span<const uint8_t> nametable)
{
    std::vector<PasteBlock> blocks;
    const int rows = TilesOver(extent.eh), columns = TilesOver(extent.ew);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int column = extent.tx + c, row = extent.ty + r;
            // The source position follows the loop counters, so a skipped block leaves the others
            // reading their own part of the image.
            PasteBlock block{c * nes::TILE_SIZE, r * nes::TILE_SIZE, 0, 0, -1};
            int tile = 0;
            if (throughNametable) {
                block.cell = nes::NametableCell(column, row);
                // Both tests come before the read: the first rejects positions off the grid, the
                // second a cell beyond a span that is too short. Cells that share a tile yield
                // blocks with the same destination, in row order.
                if (!OnNametable(column, row) || static_cast<size_t>(block.cell) >= nametable.size())
                    continue;
                tile = nametable[static_cast<size_t>(block.cell)];
            } else {
                // Column 17 in row 2 becomes tile 49, which is column 1 of row 3.
                tile = column + nes::PAGE_COLUMNS * row;
                if (column < 0 || row < 0 || tile >= nes::PAGE_TILES)
                    continue;
            }
            block.toX = nes::TileColumn(tile) * nes::TILE_SIZE;
            block.toY = nes::TileRow(tile) * nes::TILE_SIZE;
            blocks.push_back(block);
        }
    }
    return blocks;
}

PagePoint PartDestination(PagePoint at, int srcWidth, int srcHeight, double xscale, double yscale)
{
    // Scales are compared with a tolerance because they are floating-point values.
    const auto mirrored = [](double scale) { return std::abs(scale + 1) < EPSILON; };
    // At a scale of -1 the image extends back from its point: x 8 with width 16 moves to 24 and
    // covers 8 to 24. When both axes are mirrored, only x is shifted.
    if (mirrored(xscale))
        at.x += srcWidth;
    else if (mirrored(yscale))
        at.y += srcHeight;
    return at;
}

TilePaste TilePastePlan(const TilePasteSource& s)
{
    TilePaste plan;
    size_t tileIndex = 0, attrIndex = 0;
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            const int column = s.at.x + x, row = s.at.y + y;
            const bool on = OnNametable(column, row);
            // The index advances whether or not the cell is on the nametable. Three columns pasted
            // at column 31 write entry 0, pass over 1 and 2, and start the next row with entry 3.
            if (s.drawTiles && tileIndex < s.tiles.size()) {
                if (on)
                    plan.tiles.push_back({column, row, s.tiles[tileIndex]});
                ++tileIndex;
            }
            if (s.drawAttrs) {
                // Copies from the CHR page carry no attributes of their own, so the list is not
                // consulted and its length does not matter.
                if (on && s.fromChr)
                    plan.attrs.push_back({nes::NametableCell(column, row), s.subpalette});
                else if (on && attrIndex < s.attrs.size())
                    plan.attrs.push_back({nes::NametableCell(column, row), s.attrs[attrIndex]});
                ++attrIndex;
            }
        }
    }
    return plan;
}

Repeat RepeatStep(double counter, double max, bool downThisFrame)
{
    // The comparison is strict, so a counter equal to max waits. With max 10, the press's step
    // resets it to -30, a climb of 40 to the next step; later steps reset to -10, a climb of 20.
    if (counter > max)
        return {true, downThisFrame ? -3 * max : -max};
    return {false, counter};
}

HistoryKeys UndoRedoKeys(const EditKeys& keys, double counter, double max)
{
    // Releases are looked at before held keys and return the counter at max, from where the
    // smallest increase allows a step.
    if (keys.zUp || keys.yUp || keys.ctrlUp) {
        // A letter pressed in the frame of a release was a quick chord: it steps once.
        const HistoryStep step = !keys.ctrl ? HistoryStep::None
            : keys.zDown                    ? HistoryStep::Undo
            : keys.yDown                    ? HistoryStep::Redo
                                            : HistoryStep::None;
        // The letter of a quick Ctrl+C, Ctrl+V or Ctrl+X belongs to the clipboard keys further down
        // the chain, which would never see it if this frame were taken.
        const bool clipboardChord = keys.ctrl && step == HistoryStep::None && (keys.cDown || keys.vDown || keys.xDown);
        // The frame counts as handled even without a step, unless a clipboard letter needs it.
        return {!clipboardChord, step, max};
    }
    // Without a held chord the counter goes back unchanged, so an earlier pause is not cut short
    // here.
    if (!keys.ctrl || !(keys.zHeld || keys.yHeld))
        return {false, HistoryStep::None, counter};
    // Z wins when both letters are held, and the press that selects the long pause is read from
    // the same letter.
    const bool undo = keys.zHeld;
    const Repeat repeat = RepeatStep(counter, max, undo ? keys.zDown : keys.yDown);
    const HistoryStep step = !repeat.step ? HistoryStep::None : undo ? HistoryStep::Undo : HistoryStep::Redo;
    // Handled stays true during the pauses between repeats, so a held chord keeps the frame to
    // itself.
    return {true, step, repeat.counter};
}

ClipboardAction CopyPasteKeys(const EditKeys& k)
{
    if (!k.ctrl)
        return ClipboardAction::None;
    // The modified chords are tested before the plain ones, because the plain tests ignore Shift
    // and Alt and would otherwise take them.
    if (k.shift && k.cDown)
        return ClipboardAction::CopyExternal;
    if (k.cDown)
        return ClipboardAction::Copy;
    if (k.shift && k.vDown)
        return ClipboardAction::PasteExternal;
    // Ctrl+Shift+Alt+V has already returned as an external paste, so Alt matters only without
    // Shift.
    if (k.alt && k.vDown)
        return ClipboardAction::PasteStretch;
    if (k.vDown)
        return ClipboardAction::Paste;
    // Cut comes last: if C or V is pressed in the same frame, the cut is not taken.
    if (k.xDown)
        return ClipboardAction::Cut;
    return ClipboardAction::None;
}

std::string_view ClipboardActionLog(ClipboardAction action)
{
    switch (action) {
    case ClipboardAction::CopyExternal:
        return "copy external (ctrl shift C)";
    case ClipboardAction::Copy:
        return "copy (ctrl C)";
    case ClipboardAction::PasteExternal:
        return "paste external (ctrl shift v)";
    case ClipboardAction::PasteStretch:
        return "paste stretch (ctrl alt V)";
    case ClipboardAction::Paste:
        return "paste (ctrl V)";
    case ClipboardAction::Cut:
        return "cut (ctrl X)";
    // None leaves the switch and gets the empty text below, so an action that does nothing has no
    // log wording.
    case ClipboardAction::None:
        break;
    }
    return "";
}

}  // namespace qor::tools
