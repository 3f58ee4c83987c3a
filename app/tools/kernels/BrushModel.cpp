/*
 * Works out which tiles a brush stroke touches and copies its pixels into them. The stamp
 * functions turn the stroke's ends and the pen size into a rectangle on the 8-pixel grid, with the
 * ends stored relative to its corner. Cells splits such a rectangle into grid cells, CompositeCell
 * merges one cell's part of the rendered stamp into a tile, and WrittenRows gathers the pixel rows
 * of the tiles added to it.
 */
#include "tools/kernels/BrushModel.h"

#include <algorithm>
#include <cmath>

#include "document/Nes.h"

namespace qor::tools {

int T(double v, int n) { return static_cast<int>(std::trunc(v)) / n * n; }

int NextPenSize(double size, int step, double maxSize)
{
    // Halving 1 gives 0.5, which is raised back to 1; maxSize must be at least 1, as std::clamp
    // needs ordered bounds.
    const double next = step > 0 ? size * 2 : step < 0 ? size / 2 : size;
    return static_cast<int>(std::clamp(next, 1.0, maxSize));
}

Stamp SpriteStampRect(double x0, double y0, double x1, double y1, int size, int offset)
{
    const double r = std::ceil(size / 2.0);
    Stamp s;
    const double lowX = x1 > x0 ? x0 : x1, highX = x1 > x0 ? x1 : x0;
    const double lowY = y1 > y0 ? y0 : y1, highY = y1 > y0 ? y1 : y0;
    s.left = std::max(0, T(lowX - r, 8));
    // The 7 rounds up to the next tile edge: an extent ending at 24 stays 24, one ending at 25
    // gives 32.
    s.right = T(highX + r + 7, 8);
    s.top = std::max(0, T(lowY - r - offset, 8));
    s.bottom = T(highY + r - offset + 7, 8);
    s.surfaceW = s.Width() + 1;
    s.surfaceH = s.Height() + 1;
    const double o = size == 1 ? 0 : 1;
    s.fromX = x0 - s.left - o;
    s.fromY = y0 - s.top - o;
    s.toX = x1 - s.left - o;
    s.toY = y1 - s.top - o;
    return s;
}

Stamp NamStampRect(double x0, double y0, double x1, double y1, int size)
{
    // Together with the pixel itself these make up the size: 4 reaches 2 before and 1 after, 5
    // reaches 2 each way.
    const double before = std::floor(size / 2.0), after = std::ceil(size / 2.0) - 1;
    Stamp s;
    s.left = T(std::min(x0, x1) - before, 8);
    s.top = T(std::min(y0, y1) - before, 8);
    s.right = T(std::max(x0, x1) + after, 8) + 8;
    s.bottom = T(std::max(y0, y1) + after, 8) + 8;
    s.surfaceW = s.Width();
    s.surfaceH = s.Height();
    s.fromX = x0 - s.left;
    s.fromY = y0 - s.top;
    s.toX = x1 - s.left;
    s.toY = y1 - s.top;
    return s;
}

Stamp TileStamp(double left, double top, double right, double bottom, int viewW, int viewH)
{
    Stamp s;
    s.left = T(left, 8);
    s.top = T(top, 8);
    s.right = std::clamp(T(right, 8) + 9, 0, viewW);
    s.bottom = std::clamp(T(bottom, 8) + 9, 0, viewH);
    // With left at the view's right edge, say 256 of 256, right is clamped to 256 too and the
    // width is 0.
    s.surfaceW = std::max(s.Width(), 1);
    s.surfaceH = std::max(s.Height(), 1);
    return s;
}

Preview PreviewRect(double pixelX, double pixelY, int size, int screenW, int screenH)
{
    const double r = std::floor(size / 2.0);
    Preview p;
    p.graphicL = std::clamp(pixelX - r, 0.0, double(screenW));
    p.graphicR = std::clamp(pixelX + r, 0.0, double(screenW));
    p.graphicU = std::clamp(pixelY - r, 0.0, double(screenH));
    p.graphicD = std::clamp(pixelY + r, 0.0, double(screenH));
    p.stamp = TileStamp(p.graphicL, p.graphicU, p.graphicR, p.graphicD, screenW, screenH);
    Stamp& s = p.stamp;
    s.fromX = s.toX = pixelX - s.left;
    s.fromY = s.toY = pixelY - s.top;
    return p;
}

double ChrGrid(double mouse, double corner, double scroll, double zoom)
{
    return std::floor((mouse - corner + scroll - zoom) / zoom);
}

std::vector<Cell> Cells(const Stamp& stamp, int tall, int columns, int rows)
{
    std::vector<Cell> cells;
    const int across = stamp.Width() / 8, down = stamp.Height() / tall;
    for (int j = 0; j < down; ++j)
        for (int i = 0; i < across; ++i) {
            const int px = stamp.left + 8 * i, py = stamp.top + tall * j;
            // Tested before dividing, since truncation would turn -8 / 16 into row 0.
            if (px < 0 || py < 0)
                continue;
            const Cell cell{i, j, px / 8, py / tall};
            if (cell.column < columns && cell.row < rows)
                cells.push_back(cell);
        }
    return cells;
}

bool CompositeCell(std::span<uint8_t> tile, std::span<const uint8_t> stamp, int stampW, int stampH, int atX, int atY)
{
    bool changed = false;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const int sx = atX + x, sy = atY + y;
            if (sx < 0 || sy < 0 || sx >= stampW || sy >= stampH)
                continue;
            const size_t from = (size_t(sy) * size_t(stampW) + size_t(sx)) * 4, to = (size_t(y) * 8 + size_t(x)) * 4;
            // A pixel with any alpha above 0 replaces all four bytes; nothing is blended.
            if (stamp[from + 3] == 0)
                continue;
            for (size_t k = 0; k < 4; ++k) {
                changed |= tile[to + k] != stamp[from + k];
                tile[to + k] = stamp[from + k];
            }
        }
    return changed;
}

void WrittenRows::Add(int tile)
{
    if (tile < 0 || tile >= nes::PAGE_TILES)
        return;
    const int top = nes::TileRow(tile) * nes::TILE_SIZE, bottom = top + nes::TILE_SIZE;
    // An empty range takes its start from the tile, as the minimum with the initial 0 would hold
    // it at 0. Tiles in rows 2 and 5 give [16, 48), the rows between included.
    first = first == end ? top : std::min(first, top);
    end = std::max(end, bottom);
}

}  // namespace qor::tools
