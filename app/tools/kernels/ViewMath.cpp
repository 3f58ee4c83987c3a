/*
 * Works out zoom steps, the scroll that keeps a pixel under the mouse, and pan positions as pure
 * functions of their arguments, with no state kept between calls.
 */
#include "tools/kernels/ViewMath.h"

#include <array>

namespace qor::tools {

namespace {

constexpr int ZOOM_ENTRIES = 17;
constexpr std::array<double, ZOOM_ENTRIES> CHR_OFFSETS{0, 1, 2, 0, 4, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 8};
constexpr std::array<double, ZOOM_ENTRIES> NAM_OFFSETS{0, 1, 2, 0, 3, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 8};

}  // namespace

std::optional<double> ZoomStep(double zoom, double zoomMin, double zoomMax, bool in)
{
    if (in)
        return zoom < zoomMax ? std::optional<double>(zoom * 2) : std::nullopt;
    return zoom > zoomMin ? std::optional<double>(zoom / 2) : std::nullopt;
}

double CentreOffset(View view, double zoom)
{
    // Written as a negated range test so that NaN is rejected too, before the cast to an index. A
    // fractional zoom is cut down: 2.5 reads entry 2.
    if (!(zoom >= 0 && zoom < ZOOM_ENTRIES))
        return 0;
    const auto at = static_cast<size_t>(zoom);
    return view == View::Chr ? CHR_OFFSETS[at] : NAM_OFFSETS[at];
}

double Centre(View view, double pixel, double zoom, double mouseOffset)
{
    return pixel * zoom - mouseOffset + CentreOffset(view, zoom);
}

double PanAnchor(double scroll, double mouse, double workspace) { return scroll + (mouse - workspace); }

double PanScroll(double anchor, double mouse, double workspace) { return (workspace - mouse) + anchor; }

bool InNamPanRegion(const Workspace& space, double mouseX, double mouseY)
{
    return mouseX >= space.x && mouseY >= space.y && mouseX < space.x + space.canvaswid
        && mouseY < space.y + space.canvashei;
}

bool InChrPanRegion(const Workspace& space, double mouseX, double mouseY)
{
    // Spans two canvas widths plus the margin, and is canvaswid high: from (40, 60) with 256 and
    // margin 8, x stays below 560 and y below 316.
    return mouseX >= space.x && mouseY >= space.y && mouseX < space.x + space.canvaswid + space.canvaswid + space.margin
        && mouseY < space.y + space.canvaswid;
}

}  // namespace qor::tools
