#pragma once
// Filling the CHR selection, or the whole page when nothing is selected, with the drawing colour.
// The rectangle is in view coordinates, right and bottom exclusive; in 8x16 order a view pixel lies
// in the tile its cell shows (qor::chr::WorkingCopyOffset).

#include <cstdint>
#include <optional>
#include <span>

namespace qor::chr {

struct FillRect {
    double left, up, right, down;
};

// What is selected on the CHR view: the bounds are pixels for a pixel selection, tiles for a tile
// selection. A pixel selection wins over a tile selection; with neither the page (width x height)
// is filled.
struct FillSelection {
    bool pixels;
    bool tiles;
    double left, up, right, down;
};
FillRect FillRectangle(const FillSelection& selection, double width, double height);

// The pixel value 0-3 that drawing colour index `index` draws: its remainder by 4; none for an index
// whose remainder is no value.
std::optional<int> DrawnValue(double index);

// Fills the whole pixels of `rect` that lie on the page in the working image `image`
// (WORKING_PAGE_BYTES; nothing happens when shorter) with `colour` (0xBBGGRR, opaque).
void FillView(std::span<uint8_t> image, const FillRect& rect, int colour, bool pairs);

}  // namespace qor::chr
