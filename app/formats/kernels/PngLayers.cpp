/*
 * Turns the view state of the canvas and of the CHR page into source rectangles and target
 * positions for the PNG exports. Both functions divide the scroll by the zoom to get source
 * pixels. The canvas window keeps the zoom as its drawing scale and is not cut to the image,
 * whereas the CHR part is drawn at scale 1 and cut to the page.
 */
#include "formats/kernels/PngLayers.h"

#include "document/Nes.h"
#include "shell/kernels/SurfaceNumbers.h"

#include <algorithm>

namespace qor::formats {

namespace {

using namespace nes;

// The canvas window of a source image whose shown nametable starts at (offsetX, offsetY).
ImagePart CanvasWindow(const CanvasView& view, double offsetX, double offsetY)
{
    // The nametable offset is in source pixels, so it is added after the division: scroll 64 at
    // zoom 2 in nametable 1 starts at 64 / 2 + 256 = 288.
    return {static_cast<float>(view.viewx / view.viewz + offsetX),
        static_cast<float>(view.viewy / view.viewz + offsetY), static_cast<float>(view.canvaswid / view.viewz),
        static_cast<float>(view.canvashei / view.viewz), 0, 0, static_cast<float>(view.viewz)};
}

// Rebuild flags of the page images: pages 0, 1 and 2 in 8x8 order, then in 8x16 order.
constexpr std::array<int, 3> PAGE_FLAGS{surface::CHR_PAGE_0, surface::CHR_PAGE_1, surface::CHR_PAGE_2};
constexpr std::array<int, 3> PAIR_FLAGS{
    surface::CHR_PAGE_0_8X16, surface::CHR_PAGE_0_8X16 + 1, surface::CHR_PAGE_0_8X16 + 2};

}  // namespace

CanvasLayers CanvasExportLayers(const CanvasView& view)
{
    CanvasLayers layers{view.drawbg, std::nullopt, std::nullopt};
    if (view.drawsprites)
        layers.sprites = CanvasWindow(view, 0, 0);
    // `activeNam` is a double compared with whole numbers, so 5 or 1.5 matches none and the layer
    // stays empty.
    for (int nametable = 0; nametable < NAMETABLES; ++nametable)
        if (view.drawbg && view.activeNam == nametable)
            layers.nametable = CanvasWindow(view, (nametable % 2) * SCREEN_WIDTH, (nametable / 2) * SCREEN_HEIGHT);
    return layers;
}

ChrLayers ChrExportLayers(const ChrView& view)
{
    // Anything but 0 and 1 becomes page 2, which keeps the index inside the flag tables.
    const int page = view.activeChr == 0 ? 0 : view.activeChr == 1 ? 1 : 2;
    const int half = view.activecolindex < PALETTE_BYTES / 2 ? 0 : BACKGROUND_SUBPALETTES;
    // Clamped before the half is added, so a bad value cannot cross into the other half:
    // sub-palette 2 with colour index 16 gives 2 + 4 = 6.
    const int subpalette = static_cast<int>(std::clamp(view.subpal, 0.0, BACKGROUND_SUBPALETTES - 1.0)) + half;
    ChrLayers layers{page, view.tall, subpalette, std::nullopt,
        {PAGE_FLAGS[static_cast<size_t>(page)], view.tall ? PAIR_FLAGS[static_cast<size_t>(page)] : -1}};
    // The rectangle's first page pixel, then the rectangle cut to the page on all four sides.
    const double firstX = view.viewchrx / view.viewchrz;
    const double firstY = view.viewchry / view.viewchrz;
    const double left = std::max(firstX, 0.0);
    const double top = std::max(firstY, 0.0);
    // The far edge is measured from the uncut `firstX`: from -8 with width 128 it is 120, and the
    // target X moves right by the 8 pixels cut off. Starting at 128 leaves width 0 and so no part.
    const double width = std::min(firstX + view.width, double{PAGE_SIZE}) - left;
    const double height = std::min(firstY + view.height, double{PAGE_SIZE}) - top;
    if (width > 0 && height > 0)
        layers.part = ImagePart{static_cast<float>(left), static_cast<float>(top), static_cast<float>(width),
            static_cast<float>(height), static_cast<float>(view.x + left - firstX),
            static_cast<float>(view.y + top - firstY), 1};
    return layers;
}

}  // namespace qor::formats
