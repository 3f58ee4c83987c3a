#pragma once
// What the CHR view draws over and around the page, as numbers and texts: the part of the page the
// view shows, the sub-palette it is coloured with, the status fields and the Tile tool's corner
// marks, the tile- and pixel-selection frames with the size label, the page previews' click test
// and the drawing colour's half after a page is picked.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chr/kernels/ChrPicking.h"

namespace qor::chr {

// The page 0-2 the view shows for `active_chr`: 0 and 1 as they are, any other value page 2.
int ShownPage(double activePage);

// The sub-palette of the colour table: the drawing colour's within its half, plus 4 in the sprite
// half (index 16 on).
int ViewSubpalette(int activeColour, int subpalette);

// The part of the page surface the view shows, in page pixels.
struct SourceRect {
    double x = 0, y = 0, w = 0, h = 0;
};
SourceRect ViewSource(const ChrView& view, double side);

// One status-bar field: its text and the entry of the status colours it is drawn in.
struct StatusField {
    std::string text;
    int colour = 0;
};
// The seven fields for the tile and pixel under the mouse; none with a popup open or with no tile
// (a tile outside 0-255).
std::vector<StatusField> StatusFields(bool popupOpen, int page, double tile, double pixelX, double pixelY);

// A corner mark: frame 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
struct CornerMark {
    int frame = 0;
    double x = 0, y = 0;
};
// The Tile tool's marks around the tile under page pixel (x, y), 2 screen pixels outside it, only
// those inside the view area.
std::vector<CornerMark> TileCornerMarks(const ChrView& view, double pixelX, double pixelY, bool pairs);

// The selection frames are not drawn while the Write tool is in effect.
bool SelectionsHidden(int activeTool, int tempTool);

// The view square's edges on screen.
struct ViewBounds {
    double left = 0, right = 0, top = 0, bottom = 0;
};
// A frame as the selection frame takes it: both x values, then both y values, the far ones
// exclusive.
struct Frame {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    bool operator==(const Frame&) const = default;
};
// The frame of the tile selection between cells `first` and `second` (in 8x16 order their cells in
// the arrangement), in either order, cut to the view; none when off the view or unselected (-1).
std::optional<Frame> TileSelectionFrame(
    const ChrView& view, const ViewBounds& bounds, int first, int second, bool pairs);

// The pixel selection's frame and, while a mouse button is held, its size label.
struct SizeLabel {
    std::string text;
    double x = 0, y = 0;
    bool topAligned = false;  // else bottom-aligned, above the frame
};
struct PixelSelectionMarks {
    std::optional<Frame> frame;
    std::optional<SizeLabel> label;
};
// `corners` are x and y of one corner pixel and of the other; -1 in any entry: no selection.
PixelSelectionMarks PixelSelectionOverlay(
    const ChrView& view, const ViewBounds& bounds, const std::array<double, 4>& corners, bool buttonHeld);

// The key-assignment overlay is drawn only in that mode with the Write tool in effect.
bool TblOverlayShown(bool mappingMode, int activeTool, int tempTool);

// A mapped character's label at its cell's top-left corner.
struct TblLabel {
    std::string text;
    double x = 0, y = 0;
    bool operator==(const TblLabel&) const = default;
};
struct TblOverlay {
    std::vector<TblLabel> labels;  // the visible ones, in page order
    bool nothingMapped = true;     // every character is the unmapped mark
    std::optional<Frame> frame;    // around the tile being assigned
};
// `characters` are the map's characters in page order; the labels (UTF-8) follow
// the 8x8 cells in either order, the frame the tile's cell (`frameCell`, -1 for none: in 8x16 order
// the top cell of its pair, and twice as high).
TblOverlay TblMapping(
    const ChrView& view, const ViewBounds& bounds, std::u32string_view characters, int frameCell, bool pairs);

// The preview rectangles [left, top, right, bottom] of pages 0-2, all edges inclusive: the first
// page whose rectangle holds the point, page 2 only in MMC5 mode; -1 for none.
int PreviewAt(const std::array<std::array<double, 4>, 3>& previews, bool mmc5, double x, double y);

// The drawing colour after a page is picked: its place within the sub-palette and the sub-palette
// kept, moved into the half the page's bank flag names (0 background, 1 sprites).
int PickedPageColour(int activeColour, bool spriteHalf);

}  // namespace qor::chr
