#pragma once
// The frames the nametable view draws over the picture: the write cursor, the auto placer's next
// cell and the tile selection as cell frames; the pixel selection and its size label are the CHR
// view's overlay on the nametable's geometry.

#include <array>
#include <optional>
#include <vector>

#include "chr/kernels/ChrOverlays.h"

namespace qor::nametable {

// The frame around cells (column1, row1) to (column2, row2), in either order, cut to `bounds`
// with one pixel left for the dark outline; none when it lies wholly outside.
std::optional<chr::Frame> CellFrame(
    const chr::ChrView& view, const chr::ViewBounds& bounds, double column1, double row1, double column2, double row2);

// The selection state the three cell frames come from; -1 in an element for none.
struct CellSelections {
    std::array<double, 4> tileSelection{-1, -1, -1, -1};
    double left = 0, top = 0;  // the tile selection's top-left cell
    std::array<double, 2> writeCursor{-1, -1};
    std::array<double, 2> placerCell{-1, -1};
};
// The frames in drawing order: write cursor (only while the Write tool is in effect and cells are
// selected), the placer's cell, then the tile selection.
std::vector<chr::Frame> CellFrames(
    const chr::ChrView& view, const chr::ViewBounds& bounds, const CellSelections& s, int activeTool, int tempTool);

}  // namespace qor::nametable
