// The stamp's copy and paste rules: the rectangle a selection copies, the cells whose attributes it
// keeps, where a paste lands (with the super-tiling grid), which 8x8 blocks a pixel paste writes
// and which tiles and attributes a tile paste writes, and the history keys' repeat.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "shell/kernels/MouseContexts.h"
#include "tools/kernels/ClipboardImport.h"

namespace qor::tools {

// A rectangle in canvas pixels (or tiles), right and bottom exclusive.
struct StampRect {
    int left = 0, up = 0, right = 0, down = 0;
};

// The selections as the controller holds them; -1 where there is none. The bounds are in tiles.
struct CopySelections {
    int context = -1;
    int tool = 0;
    std::array<int, 2> chrTiles{-1, -1};
    std::array<int, 4> chrPixels{-1, -1, -1, -1};
    std::array<int, 4> namTiles{-1, -1, -1, -1};
    std::array<int, 4> namPixels{-1, -1, -1, -1};
    StampRect chrBounds, namBounds;
};

struct CopyArea {
    bool nametable = false;  // else the CHR view
    bool pixels = false;     // a select-tool copy, else a tile copy
    StampRect rect;          // on the source canvas
    int width = 1, height = 1;
};

// The area the current selection copies, none when the last selection's view, the tool or the
// selection gives nothing to copy. Corners may come in either order; pixel corners are inclusive.
std::optional<CopyArea> CopyRect(const CopySelections& selections);

// The top-left pixels of the 8x8 cells a copied rectangle touches, row by row: where the copy reads
// the nametable's attributes.
std::vector<PagePoint> AttrCells(const StampRect& rect);

enum class PasteTarget { None, Nametable, Chr };

// What decides where a paste lands; -1 for a pointer off its canvas or no selection.
struct PasteSource {
    bool atSelection = true;
    int drawwhere = 0;  // 1 nametable, 3 CHR
    bool tileTool = false;
    PagePoint namPixel{-1, -1}, chrPixel{-1, -1};
    std::array<int, 2> chrPixelSelection{-1, -1};  // its first corner
    std::array<int, 2> chrTileSelection{-1, -1};
};

struct PastePlace {
    PasteTarget target = PasteTarget::None;
    PagePoint point;
};

// The top-left of the tile a pointed CHR pixel lies in, in the order the page is shown.
using PointedTileOrigin = PagePoint (*)(PagePoint pixel);

// The paste point before the super-tiling grid: at the selection (always on the CHR page), else at
// the pointer on the canvas under it; tile origins come from `tileOrigin` and `pointedTile` so that
// the 8x16 order applies.
PastePlace RawPastePoint(const PasteSource& source, TileOrigin tileOrigin, PointedTileOrigin pointedTile);

struct GridSnap {
    PagePoint lastPress;
    int copyWidth = 1, copyHeight = 1;
    bool tileTool = false;
    bool pairs = false;  // the CHR view in 8x16 order
};

// The point on a grid of the copied size anchored at the last press; truncating division, so a
// point before the anchor's first cell snaps to that cell. Needs copied sizes of at least 1.
PagePoint SnapToGrid(PagePoint point, const GridSnap& grid);

// Where a paste's image lies inside whole tiles.
struct PasteExtent {
    int tx = 0, ty = 0;  // tile origin
    int ox = 0, oy = 0;  // offset of the image inside it (negative for a negative point)
    int ew = 0, eh = 0;  // from the tile origin to the image's far edge
};

// `roundUp` rounds the extent up to whole tiles, as the paste of a copied stamp does.
PasteExtent PasteExtentOf(PagePoint point, int width, int height, bool roundUp);

// One 8x8 block of the scratch image copied onto the CHR page.
struct PasteBlock {
    int fromX = 0, fromY = 0;  // in the scratch image
    int toX = 0, toY = 0;      // on the CHR page's surface
    int cell = -1;             // the nametable cell it went through, -1 on the CHR page
};

// The blocks a pixel paste writes. On the CHR page a block's cell continues at the next tile row past
// column 15 and blocks off the page's 256 tiles are skipped; through the nametable, `nametable`
// (the active nametable's bytes) gives each cell's tile, and cells right of column 31, below row 29
// or at negative positions are skipped, so no tile id is ever read from the attribute bytes.
std::vector<PasteBlock> PixelPasteCells(
    const PasteExtent& extent, bool throughNametable, std::span<const uint8_t> nametable);

// Where a rectangle of `srcWidth` x `srcHeight` is drawn so that, mirrored by a scale of -1, it covers
// the columns (or, mirrored vertically only, the rows) it would cover unmirrored.
PagePoint PartDestination(PagePoint at, int srcWidth, int srcHeight, double xscale, double yscale);

struct TileWrite {
    int column = 0, row = 0, tile = 0;
};
struct AttrWrite {
    int cell = 0, palette = 0;
};
struct TilePaste {
    std::vector<TileWrite> tiles;
    std::vector<AttrWrite> attrs;
};

struct TilePasteSource {
    int width = 0, height = 0;  // of the source selection, in tiles
    PagePoint at;               // target column and row of its top-left cell
    std::span<const int> tiles, attrs;
    bool drawTiles = true, drawAttrs = true;
    bool fromChr = false;  // tiles copied from the CHR page: every cell takes `subpalette`
    int subpalette = 0;
};

// The nametable writes of a tile paste, row by row over the source selection's size; the lists are
// used as far as they reach, and a cell off the nametable's 32 x 30 takes nothing but still uses its
// entry, so the lists stay aligned with the rows.
TilePaste TilePastePlan(const TilePasteSource& source);

struct Repeat {
    bool step = false;
    double counter = 0;
};

// A held history key: a step once the counter has climbed past `max`, then a long pause after the
// press frame's step and a short one after each later step.
Repeat RepeatStep(double counter, double max, bool downThisFrame);

// The keys of one frame, as the history and clipboard keys read them. A chord typed quickly is
// pressed and let go between two frames, so Ctrl, Shift and Alt count as held when they were let go
// in this frame, and a letter counts by its press.
struct EditKeys {
    bool ctrl = false, shift = false, alt = false;
    bool zHeld = false, yHeld = false;
    bool zDown = false, yDown = false;
    bool zUp = false, yUp = false, ctrlUp = false;
    bool cDown = false, vDown = false, xDown = false;
};

enum class HistoryStep { None, Undo, Redo };
struct HistoryKeys {
    bool handled = false;
    HistoryStep step = HistoryStep::None;
    double counter = 0;
};

// Ctrl+Z and Ctrl+Y with their repeat; a released key re-arms the counter so the next press acts.
HistoryKeys UndoRedoKeys(const EditKeys& keys, double counter, double max);

enum class ClipboardAction { None, CopyExternal, Copy, PasteExternal, PasteStretch, Paste, Cut };

// The first of the copy and paste combinations that applies, only while Ctrl is held.
ClipboardAction CopyPasteKeys(const EditKeys& keys);

// What the log says before an action.
std::string_view ClipboardActionLog(ClipboardAction action);

}  // namespace qor::tools
