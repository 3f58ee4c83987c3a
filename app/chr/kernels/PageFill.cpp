// The fill rectangle and its CPU form.

#include "chr/kernels/PageFill.h"

#include <algorithm>
#include <cmath>

#include "chr/kernels/PageConvert.h"
#include "chr/kernels/ViewOrder.h"
#include "document/Nes.h"

namespace qor::chr {

namespace {

// The whole pixels from `from` up to (not including) `to`, on the page; none when either is no number.
struct PixelRun {
    int first, end;
};

PixelRun OnPage(double from, double to)
{
    // Written as a negation so that NaN, which fails each comparison, ends here together with
    // empty and reversed ranges.
    if (!(from < to))
        return {0, 0};
    // A pixel belongs to the run when from <= pixel < to: 2.5 to 5.2 gives first 3 and end 6, so
    // pixels 3, 4 and 5. The clamp comes before the cast, as a bound such as 1e300 does not fit an
    // int.
    const double first = std::clamp(std::ceil(from), 0.0, double{nes::PAGE_SIZE});
    const double end = std::clamp(std::ceil(to), first, double{nes::PAGE_SIZE});
    return {static_cast<int>(first), static_cast<int>(end)};
}

}  // namespace

FillRect FillRectangle(const FillSelection& selection, double width, double height)
{
    if (selection.pixels)
        return {selection.left, selection.up, selection.right, selection.down};
    if (selection.tiles) {
        const double tile = nes::TILE_SIZE;
        return {selection.left * tile, selection.up * tile, selection.right * tile, selection.down * tile};
    }
    return {0, 0, width, height};
}

std::optional<int> DrawnValue(double index)
{
    // fmod keeps the sign of the index: 13 gives 1, -1 gives -1 and so no value. NaN and infinity
    // give NaN, which the negated test also turns away.
    const double value = std::fmod(index, nes::COLOURS_PER_TILE);
    if (!(value >= 0))
        return std::nullopt;
    return static_cast<int>(value);
}

void FillView(std::span<uint8_t> image, const FillRect& rect, int colour, bool pairs)
{
    if (image.size() < static_cast<size_t>(WORKING_PAGE_BYTES))
        return;
    const uint8_t pixel[WORKING_PIXEL_BYTES] = {static_cast<uint8_t>(colour & 0xFF),
        static_cast<uint8_t>(colour >> 8 & 0xFF), static_cast<uint8_t>(colour >> 16 & 0xFF), 0xFF};
    const PixelRun columns = OnPage(rect.left, rect.right);
    const PixelRun rows = OnPage(rect.up, rect.down);
    for (int y = rows.first; y < rows.end; ++y) {
        for (int x = columns.first; x < columns.end; ++x) {
            // The offset is worked out for each pixel because in 8x16 order neighbouring view
            // cells are not neighbouring tiles.
            const auto at = static_cast<size_t>(WorkingCopyOffset(x, y, pairs));
            std::copy_n(pixel, WORKING_PIXEL_BYTES, image.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }
}

}  // namespace qor::chr
