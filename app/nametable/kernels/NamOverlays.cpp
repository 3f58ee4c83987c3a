/*
 * Turns selected cells into screen frames cut to the visible bounds. CellFrames decides which
 * selections apply and in what order, and CellFrame does the geometry for each, so a selection
 * scrolled out of sight adds no entry. Callers therefore can't tell from an index which selection
 * a frame belongs to.
 */
#include "nametable/kernels/NamOverlays.h"

#include <algorithm>

namespace qor::nametable {
namespace {

bool AnyMissing(const auto& values) { return std::find(values.begin(), values.end(), -1.0) != values.end(); }

}  // namespace

std::optional<chr::Frame> CellFrame(
    const chr::ChrView& view, const chr::ViewBounds& bounds, double column1, double row1, double column2, double row2)
{
    const double side = 8 * view.zoom;
    // Cell corners in screen pixels: at zoom 1 with the area at x 10, column 2 starts at 10 + 16 =
    // 26.
    const double x1 = view.areaX + column1 * side - view.scrollX, y1 = view.areaY + row1 * side - view.scrollY;
    const double x2 = view.areaX + column2 * side - view.scrollX, y2 = view.areaY + row2 * side - view.scrollY;
    double left = std::min(x1, x2) - 1, right = std::max(x1, x2) + side;
    double top = std::min(y1, y2) - 1, bottom = std::max(y1, y2) + side;
    if (!(right > bounds.left && left < bounds.right && bottom > bounds.top && top < bounds.bottom))
        return std::nullopt;
    // The cut stops one pixel before the bounds because the returned frame adds that pixel back,
    // so a cut frame starts exactly on the bound.
    left = std::max(left, bounds.left - 1);
    top = std::max(top, bounds.top - 1);
    right = std::min(right, bounds.right);
    bottom = std::min(bottom, bounds.bottom);
    return chr::Frame{left + 1, right, top + 1, bottom};
}

std::vector<chr::Frame> CellFrames(
    const chr::ChrView& view, const chr::ViewBounds& bounds, const CellSelections& s, int activeTool, int tempTool)
{
    std::vector<chr::Frame> frames;
    // The write cursor and the placer's cell are offsets from the selection's top-left cell, not
    // nametable cells.
    const auto single = [&](const std::array<double, 2>& offset) {
        if (auto frame
            = CellFrame(view, bounds, s.left + offset[0], s.top + offset[1], s.left + offset[0], s.top + offset[1]))
            frames.push_back(*frame);
    };
    // One -1 among the four elements is enough to count as no selection.
    const bool cellsSelected = !AnyMissing(s.tileSelection);
    if (chr::SelectionsHidden(activeTool, tempTool) && !AnyMissing(s.writeCursor) && cellsSelected)
        single(s.writeCursor);
    if (!AnyMissing(s.placerCell))
        single(s.placerCell);
    if (cellsSelected) {
        const auto& t = s.tileSelection;
        if (auto frame = CellFrame(view, bounds, t[0], t[1], t[2], t[3]))
            frames.push_back(*frame);
    }
    return frames;
}

}  // namespace qor::nametable
