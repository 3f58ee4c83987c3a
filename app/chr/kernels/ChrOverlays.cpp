/*
 * Works out where the marks, frames, labels and status texts over a CHR page go, and returns them
 * as numbers and strings without drawing anything. A page pixel's screen position is the area's
 * corner plus the pixel times the zoom, less the scroll, so the scroll counts in screen pixels.
 * The selection and mapping functions start from that formula, test the result against the view's
 * edges and cut frames to them. Nothing is kept between calls, so they may come in any order; the
 * zoom must not be zero where it divides.
 */
#include "chr/kernels/ChrOverlays.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "document/Nes.h"
#include "tools/kernels/ToolTable.h"
#include "ui/kernels/MarkedText.h"

namespace qor::chr {

namespace {

constexpr int TILE = nes::TILE_SIZE;
constexpr int COLUMNS = nes::PAGE_COLUMNS;
constexpr double MARK_GAP = 2;
constexpr double MARK_SIZE = 8;
constexpr double LABEL_ROOM = 8;
constexpr std::u32string_view UNMAPPED = U"\u25A0";
constexpr const char* SPACE_LABEL = "sp\r\n\t\t\t\t\tce";

// The fraction is dropped before the integer division: 21.9 by 8 gives 2. Both steps round toward
// zero, so -3 by 8 gives 0, not -1.
int Div(double value, int by) { return static_cast<int>(std::trunc(value)) / by; }

// The fraction is dropped and at least two digits are written: 5 gives 05, 21.7 gives 15. The
// value passes through int first, because converting a negative double straight to unsigned is
// undefined.
std::string Hex(double value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(static_cast<int>(value)));
    return text;
}

// A whole number prints without a point; a fraction as the language prints it, to two places.
std::string Decimal(double value)
{
    if (value == std::floor(value))
        return std::to_string(static_cast<long long>(value));
    char text[32];
    // Two places are kept even when the last is zero: 1.5 prints as 1.50.
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Strict comparisons: a rectangle that only touches an edge of the view does not overlap it.
bool Overlaps(const ViewBounds& b, double left, double right, double top, double bottom)
{
    return right > b.left && left < b.right && bottom > b.top && top < b.bottom;
}

}  // namespace

int ShownPage(double activePage)
{
    if (activePage == 0)
        return 0;
    return activePage == 1 ? 1 : 2;
}

int ViewSubpalette(int activeColour, int subpalette) { return subpalette + (activeColour < 16 ? 0 : 4); }

SourceRect ViewSource(const ChrView& view, double side)
{
    // At zoom 4 with scroll (64, 32), a side of 256 shows 64 x 64 page pixels from (16, 8).
    return {view.scrollX / view.zoom, view.scrollY / view.zoom, side / view.zoom, side / view.zoom};
}

std::vector<StatusField> StatusFields(bool popupOpen, int page, double tile, double pixelX, double pixelY)
{
    // Only the tile decides whether there is something to show; the pixel coordinates are printed
    // as they come.
    if (popupOpen || tile < 0 || tile > nes::PAGE_TILES - 1)
        return {};
    return {
        {"CHR Page " + Decimal(page), 1},
        {"Tile id:", 0},
        {"$" + Hex(tile), 1},
        {"x:" + Decimal(pixelX), 0},
        {"($" + Hex(pixelX) + ")", 1},
        {"y:" + Decimal(pixelY), 0},
        {"($" + Hex(pixelY) + ")", 1},
    };
}

std::vector<CornerMark> TileCornerMarks(const ChrView& view, double pixelX, double pixelY, bool pairs)
{
    const int height = pairs ? 2 * TILE : TILE;
    const double z = view.zoom;
    const double a = view.areaX;
    const double b = a + view.areaW;
    const double c = view.areaY;
    const double d = c + view.areaH;
    // Snaps the pixel to its tile's corner: pixel x 13 is in column 1, which at zoom 4 starts 32
    // screen pixels into the area. With pairs the vertical step is 16, so y 22 belongs to the band
    // from 16.
    const double tx = a + Div(pixelX, TILE) * TILE * z - view.scrollX;
    const double ty = c + Div(pixelY, height) * height * z - view.scrollY;
    const double x1 = tx - MARK_GAP;
    const double y1 = ty - MARK_GAP;
    // Marks are placed by their top-left corner, so the far ones step back by their own size: 32 +
    // 2 + 32 - 8 = 58 for column 1 at zoom 4.
    const double x2 = tx + MARK_GAP + TILE * z - MARK_SIZE;
    const double y2 = ty + MARK_GAP + height * z - MARK_SIZE;
    std::vector<CornerMark> marks;
    // Each mark is tested separately: in the first column of an unscrolled view x1 is 2 left of
    // the area, so the left marks go and the right ones stay.
    if (x1 > a && y1 > c)
        marks.push_back({0, x1, y1});
    if (x2 < b && y1 > c)
        marks.push_back({1, x2, y1});
    if (x1 > a && y2 < d)
        marks.push_back({2, x1, y2});
    if (x2 < b && y2 < d)
        marks.push_back({3, x2, y2});
    return marks;
}

bool SelectionsHidden(int activeTool, int tempTool)
{
    // The temporary tool counts only while Pan is active; with another active tool it is ignored.
    return activeTool == qor::tool::WRITE || (activeTool == qor::tool::PAN && tempTool == qor::tool::WRITE);
}

std::optional<Frame> TileSelectionFrame(
    const ChrView& view, const ViewBounds& bounds, int first, int second, bool pairs)
{
    // Has to come before the arithmetic, which would turn -1 into column -1 of row 0.
    if (first == -1 || second == -1)
        return std::nullopt;
    const double z = view.zoom;
    const double x0 = view.areaX + (first % COLUMNS) * TILE * z - view.scrollX;
    const double y0 = view.areaY + Div(first, COLUMNS) * TILE * z - view.scrollY;
    const double x1 = view.areaX + (second % COLUMNS) * TILE * z - view.scrollX;
    const double y1 = view.areaY + Div(second, COLUMNS) * TILE * z - view.scrollY;
    // Left and top are held one pixel outside the frame until the return adds it back: for tile 17
    // at zoom 3 left is 23 here and 24 in the result, relative to the area.
    double left = (x0 < x1 ? x0 : x1) - 1;
    double right = (x0 < x1 ? x1 : x0) + TILE * z;
    double top = (y0 < y1 ? y0 : y1) - 1;
    double bottom = (y0 < y1 ? y1 : y0) + TILE * z;
    // Both corners are top cells of their pairs, so the lower cell's height is added.
    if (pairs)
        bottom += TILE * z;
    if (!Overlaps(bounds, left, right, top, bottom))
        return std::nullopt;
    // The limit is also one pixel outside, so that a cut frame starts exactly on the view's edge.
    left = std::max(left, bounds.left - 1);
    top = std::max(top, bounds.top - 1);
    right = std::min(right, bounds.right);
    bottom = std::min(bottom, bounds.bottom);
    return Frame{left + 1, right, top + 1, bottom};
}

PixelSelectionMarks PixelSelectionOverlay(
    const ChrView& view, const ViewBounds& bounds, const std::array<double, 4>& corners, bool buttonHeld)
{
    PixelSelectionMarks marks;
    if (std::find(corners.begin(), corners.end(), -1.0) != corners.end())
        return marks;
    const double z = view.zoom;
    const double x0 = view.areaX + corners[0] * z - view.scrollX;
    const double y0 = view.areaY + corners[1] * z - view.scrollY;
    const double x1 = view.areaX + corners[2] * z - view.scrollX;
    const double y1 = view.areaY + corners[3] * z - view.scrollY;
    double left = std::min(x0, x1);
    // The corner pixels belong to the selection, hence one more zoomed pixel: corners 5 and 16
    // span 12 pixels.
    double right = std::max(x0, x1) + z;
    double top = std::min(y0, y1);
    double bottom = std::max(y0, y1) + z;
    if (Overlaps(bounds, left, right, top, bottom)) {
        // These cuts also feed the label, which therefore measures the visible part: 12 pixels
        // with 4 scrolled out read as 8.
        left = std::max(left, bounds.left);
        top = std::max(top, bounds.top);
        right = std::min(right, bounds.right);
        bottom = std::min(bottom, bounds.bottom);
        marks.frame = Frame{left, right, top, bottom};
    }
    if (buttonHeld) {
        // With less than 8 pixels between the frame's top and the view's, a label above would not
        // fit, so it hangs down from the frame's top.
        marks.label = SizeLabel{
            Decimal((right - left) / z) + "x" + Decimal((bottom - top) / z), left, top, top < bounds.top + LABEL_ROOM};
    }
    return marks;
}

bool TblOverlayShown(bool mappingMode, int activeTool, int tempTool)
{
    return mappingMode
        && (activeTool == qor::tool::WRITE || (activeTool == qor::tool::PAN && tempTool == qor::tool::WRITE));
}

TblOverlay TblMapping(
    const ChrView& view, const ViewBounds& bounds, std::u32string_view characters, int frameCell, bool pairs)
{
    TblOverlay overlay;
    const double z = view.zoom;
    const double cell = TILE * z;
    // Tiles out of view are visited too, because nothingMapped describes the whole map and is
    // cleared before the visibility test.
    for (int tile = 0; tile < nes::PAGE_TILES; ++tile) {
        // A short map reads as the language reads past a text's end: an empty character, mapped.
        const std::u32string ch = tile < static_cast<int>(characters.size())
            ? std::u32string(1, characters[static_cast<size_t>(tile)])
            : std::u32string();
        if (ch == UNMAPPED)
            continue;
        overlay.nothingMapped = false;
        const double tx = view.areaX + (tile % COLUMNS) * cell - view.scrollX;
        const double ty = view.areaY + (tile / COLUMNS) * cell - view.scrollY;
        // The label's corner decides: a cell that starts left of or above the area gets none, nor
        // does one starting within 8 pixels of the right or bottom edge.
        if (tx >= view.areaX && tx < view.areaX + view.areaW - LABEL_ROOM && ty >= view.areaY
            && ty < view.areaY + view.areaH - LABEL_ROOM)
            overlay.labels.push_back({ch == U" " ? SPACE_LABEL : ui::ToUtf8(ch), tx, ty});
    }
    if (frameCell == -1)
        return overlay;
    const double x1 = view.areaX + (frameCell % COLUMNS) * cell - view.scrollX;
    const double y1 = view.areaY + Div(frameCell, COLUMNS) * cell - view.scrollY;
    const double right = x1 + cell;
    const double bottom = y1 + cell * (pairs ? 2 : 1);
    if (right > bounds.left && x1 - 1 < bounds.right && bottom > bounds.top && y1 - 1 < bounds.bottom) {
        overlay.frame = Frame{std::max(x1, bounds.left), std::min(right, bounds.right), std::max(y1, bounds.top),
            std::min(bottom, bounds.bottom)};
    }
    return overlay;
}

int PreviewAt(const std::array<std::array<double, 4>, 3>& previews, bool mmc5, double x, double y)
{
    const int pages = mmc5 ? 3 : 2;
    for (int page = 0; page < pages; ++page) {
        const auto& r = previews[static_cast<size_t>(page)];
        if (x >= r[0] && x <= r[2] && y >= r[1] && y <= r[3])
            return page;
    }
    return -1;
}

// Colour 21 is 5 within its half, so it becomes 5 for the background and stays 21 for sprites.
int PickedPageColour(int activeColour, bool spriteHalf) { return activeColour % 16 + (spriteHalf ? 16 : 0); }

}  // namespace qor::chr
