#pragma once
// The pencil's geometry: the brush sizes, the stamp rectangles that the nametable and sprite brushes
// render into, the resting preview's rectangle, the CHR view's grid position under a pointer, the
// tile cells a stamp covers and the copy of one stamp cell into a tile. Pixels are RGBA grey levels;
// an opaque stamp pixel is part of the brush.

#include <cstdint>
#include <span>
#include <vector>

namespace qor::tools {

// v truncated to a whole number, divided by n with truncation, multiplied by n: T(13, 8) = 8,
// T(-5, 8) = 0, T(-9, 8) = -8.
int T(double v, int n);

// The size after one press of "+" (1), "-" (-1) or neither (0), clamped to 1 ... maxSize.
int NextPenSize(double size, int step, double maxSize);

// A stamp: its rectangle on the canvas (right and bottom exclusive), its surface's size and the
// segment's ends relative to the rectangle's corner, as stored.
struct Stamp {
    int left = 0, top = 0, right = 0, bottom = 0;
    int surfaceW = 0, surfaceH = 0;
    double fromX = 0, fromY = 0, toX = 0, toY = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// The sprite screen's stamp: margin ceil(size / 2), rows aligned after subtracting `offset`, left
// and top raised to 0, the surface one pixel larger, the one-pixel shift of larger brushes stored.
Stamp SpriteStampRect(double x0, double y0, double x1, double y1, int size, int offset);

// The nametable's stamp: the tiles holding the brush's extent, edges possibly negative, the surface
// exactly the rectangle; larger brushes are drawn one pixel up and left of the stored ends.
Stamp NamStampRect(double x0, double y0, double x1, double y1, int size);

// The stamp over a graphic box: left and top on the tile grid, right and bottom 9 past the last
// tile's start and clamped to the view of viewW x viewH, the surface at least 1 x 1.
Stamp TileStamp(double left, double top, double right, double bottom, int viewW, int viewH);

// The resting preview around `pixel`, clamped to the screen; right and bottom are 9 past the last
// tile's start. From and To are both the pointer pixel.
struct Preview {
    Stamp stamp;
    double graphicL = 0, graphicR = 0, graphicU = 0, graphicD = 0;
};
Preview PreviewRect(double pixelX, double pixelY, int size, int screenW, int screenH);

// The CHR view's grid position one less than the page pixel under a pointer coordinate.
double ChrGrid(double mouse, double corner, double scroll, double zoom);

// A cell a stamp covers: its index in the stamp (column i, row j) and its grid cell.
struct Cell {
    int i = 0, j = 0, column = 0, row = 0;
};

// The cells of the stamp rectangle, rows `tall` pixels high, top to bottom and each left to right;
// only those inside the picture of columns x rows cells (both bounds exclusive).
std::vector<Cell> Cells(const Stamp& stamp, int tall, int columns, int rows);

// Copies the 8 x 8 part of `stamp` (RGBA, `stampW` wide) at (atX, atY) into `tile` (8 x 8 RGBA): the
// opaque stamp pixels replace the tile's. True when a byte changed. Parts outside the stamp read
// transparent.
bool CompositeCell(std::span<uint8_t> tile, std::span<const uint8_t> stamp, int stampW, int stampH, int atX, int atY);

// The pixel rows [first, end) of a page that hold the tiles a brush wrote, so that only those are
// given to the page's surface; empty (first == end) until a tile of the page is added.
struct WrittenRows {
    int first = 0, end = 0;
    void Add(int tile);
    bool operator==(const WrittenRows&) const = default;
};

}  // namespace qor::tools
