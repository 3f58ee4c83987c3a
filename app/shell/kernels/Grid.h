#pragma once
// Where the view grids' lines fall and which theme colour each line set takes. Positions are window
// pixels; a line falls on every multiple of the step strictly after the view's edge (in the view
// content's own coordinates), so no line is drawn on the edge itself.

#include <vector>

namespace qor::shell {

// One line set along one axis: the view's edge, the content's scroll in window pixels, the step and
// the end that the lines stay below.
struct LineSpan {
    double edge;
    double scroll;
    double step;
    double end;
};

std::vector<double> LinePositions(const LineSpan& span);
// Every other line, so that of the tile boundaries only those at NES coordinates 8 mod 16 remain
// (those at 0 mod 16 are the attribute grid's): which comes first follows the scroll in NES pixels.
std::vector<double> AlternateLinePositions(const LineSpan& span, double scrollNesPixels);

enum class GridShade { None, Far, Mid, Close };

// The pixel grid's and the tile grid's colours at view zoom v: no pixel grid up to 4.
GridShade PixelGridShade(double v);
GridShade TileGridShade(double v);

}  // namespace qor::shell
