/*
 * Turns the view's scroll and zoom into the source rectangles of the map's layers. MapSpriteLayer
 * does the division by the zoom. MapNametableLayer starts from that result and adds the corner
 * from NametableCorner, or gives nothing when there is no corner.
 */
#include "modules/kernels/MapView.h"

#include "document/Nes.h"

#include <array>

namespace qor::modules {

std::optional<Corner> NametableCorner(double activeNam)
{
    static constexpr std::array<Corner, nes::NAMETABLES> CORNERS{{
        {0, 0},
        {nes::SCREEN_WIDTH, 0},
        {0, nes::SCREEN_HEIGHT},
        {nes::SCREEN_WIDTH, nes::SCREEN_HEIGHT},
    }};
    for (int n = 0; n < nes::NAMETABLES; ++n) {
        // Compared as doubles, so 1.5 matches no table instead of being cut to 1.
        if (activeNam == n)
            return CORNERS[static_cast<size_t>(n)];
    }
    return std::nullopt;
}

SurfacePart MapSpriteLayer(const NamView& view, double x, double y)
{
    return {view.viewx / view.viewz, view.viewy / view.viewz, view.canvaswid / view.viewz, view.canvashei / view.viewz,
        x, y, view.viewz};
}

std::optional<SurfacePart> MapNametableLayer(const NamView& view, double activeNam, double x, double y)
{
    const std::optional<Corner> corner = NametableCorner(activeNam);
    if (!corner)
        return std::nullopt;
    SurfacePart part = MapSpriteLayer(view, x, y);
    // The corner is in unzoomed pixels, so it is added after the division: 64 / 2 + 256 = 288.
    part.left += corner->x;
    part.top += corner->y;
    return part;
}

}  // namespace qor::modules
