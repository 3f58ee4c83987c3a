#pragma once
// Where the CHR view's mouse and pixels fall: the view area on screen, its zoom and scroll, the
// page pixel and tile under the mouse in 8x8 or 8x16 order, the tile at a page pixel, and the tile
// selection's corners re-expressed when the order changes so that they keep the same grid cells.

#include <array>

namespace qor::chr {

// The CHR view: its area on the application surface, screen pixels per page pixel, and the scroll
// into the zoomed page in screen pixels.
struct ChrView {
    double areaX = 0, areaY = 0, areaW = 0, areaH = 0;
    double zoom = 1;
    double scrollX = 0, scrollY = 0;
};

// What lies under the mouse. Outside the area every number is -1 and the view pixel is not
// computed; inside, the page pixel is kept even when its cell is off the page (tile -1).
struct ChrPick {
    bool inside = false;
    int pixelX = -1, pixelY = -1;           // the page pixel
    double viewPixelX = 0, viewPixelY = 0;  // the zoomed pixel cell's corner on screen
    int tile = -1;                          // a tile, an 8x16 code, or -1
};

// `point` decides whether the mouse counts as over the view (edges included); the pixel comes from
// the mouse. In 8x16 order the tile is the code of the pair under the pixel, with the page bit for
// pages above 0.
ChrPick PickChr(
    const ChrView& view, double pointX, double pointY, double mouseX, double mouseY, bool pairs, bool upperPage);

// The tile at pixel (x, y) of the 128 x 128 page picture, in the order shown; -1 off the page. No
// page bit is added.
int PagePixelTile(double x, double y, bool pairs);

// The cells a tile selection covers: first column and row, and one past the last.
struct SelectionCells {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The two corner tiles of `cells` in the order now shown: in 8x16 order the even top tiles of the
// corner pairs, so the selection widens to whole pairs.
std::array<int, 2> SelectionCorners(const SelectionCells& cells, bool pairs);

}  // namespace qor::chr
