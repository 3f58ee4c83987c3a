#pragma once
// The shape tools' geometry: the stamp a dragged shape lies in, the Shift snap of its end point, the
// pixels and strokes of the line, rectangle and ellipse, and the cells a released shape writes.
// Numbers follow the script language: reals, comparisons equal within 1e-05, the real remainder.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tools/kernels/BrushModel.h"
#include "tools/kernels/ToolModel.h"

namespace qor::tools {

// The language's direction from one point to another, worked in single precision: degrees counter-
// clockwise with y down, 0 <= d < 360, 0 when the points coincide.
double PointDirection(double x1, double y1, double x2, double y2);

// The stamp of a shape dragged from `start` to `end` with pen `pen`: the graphic box (the points'
// box widened by floor(pen / 2), clamped to the screen on either view), the tile-aligned rectangle
// clamped to the view (the nametable's screen or the CHR page) and both points relative to it.
Preview ShapeStamp(Point start, Point end, int pen, bool onNametable);

// The end point moved onto the nearest 22.5-degree sector: horizontal, vertical, diagonal or a 2:1
// slope keeping the longer axis distance; dir is that sector's direction, 0 to 360.
struct Snapped {
    double dir = 0;
    Point end;
};
Snapped Snap(Point start, Point end);

// The one-pixel line, a regular staircase of two-pixel runs where one side is twice the other.
std::vector<Point> LinePixels(double x1, double y1, double x2, double y2);

struct Disc {
    double x = 0, y = 0, radius = 0;
};
struct Band {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, width = 0;
};

// A line of a pen other than 1: a disc of radius size / 2 at each end and a band as wide as the
// pen between them, all one pixel up and left of the ends.
struct ThickStroke {
    Disc from, to;
    Band band;
};
ThickStroke ThickLine(double x1, double y1, double x2, double y2, double size);

// Whether a pen draws the one-pixel line.
bool OnePixelPen(double size);

// A box between two corners as given, both included.
struct Box {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The rectangle: its four edges as lines of the pen, in drawing order, and the filled box between
// the corners as given when filled.
struct RectanglePlan {
    Band edges[4];
    std::optional<Box> fill;
};
RectanglePlan RectangleCalls(double x1, double y1, double x2, double y2, double size, bool filled);

// The ellipse in the box between two corners: the outline points, four per drawn sample, and when
// filled the four strokes of the pen's width that follow each group.
struct EllipsePlanned {
    std::vector<Point> points;
    std::vector<Band> strokes;
};
EllipsePlanned EllipsePlan(double x1, double y1, double x2, double y2, double size, bool filled);

// The bands of `bands` to draw for the same pixels, in their order: a band whose whole area lies in
// the others kept is left out. Only bands along an axis are judged, and only when every coordinate
// and width is a whole number, so that the drawn quads' edges are exactly those numbers plus or
// minus half a width; bands of no length draw nothing and are left out.
std::vector<Band> BandsThatAddPixels(std::span<const Band> bands);

// Where the views a drag began on are numbered as the dispatch latches them.

// A whole tile of a released stamp: its corner in the stamp, the corner it goes to on the page and,
// on the nametable view, the cell whose attribute it may set (-1 on the CHR view).
struct CommitCell {
    int stampX = 0, stampY = 0;
    int pageX = 0, pageY = 0;
    int attributeCell = -1;
};

// The tiles a released stamp writes, rows outer, columns inner: on the nametable view through the
// tiles the covered cells of `nametable` (its 960 tile bytes) show, on the CHR view in place, on any
// other view none.
std::vector<CommitCell> CommitCells(const Stamp& stamp, int drawwhere, std::span<const uint8_t> nametable);

}  // namespace qor::tools
