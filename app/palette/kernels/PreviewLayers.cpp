/*
 * Divides the zoomed scroll by the zoom and floors it, so scroll 65 at zoom 2 starts at image
 * pixel 32.
 */
#include "palette/kernels/PreviewLayers.h"

#include <cmath>

namespace qor::palette {

LayerPart PreviewLayerPart(const PreviewView& view, bool leftColumn)
{
    constexpr double HIDDEN_COLUMNS = 8;
    const double zoom = view.viewz > 0 ? view.viewz : 1;
    const double c = leftColumn ? 0 : HIDDEN_COLUMNS;
    // The width gives up the c columns that the start skips, so the right edge stays put.
    return {std::floor(view.viewx / zoom) + c, std::floor(view.viewy / zoom), view.canvasWidth / zoom - c,
        view.canvasHeight / zoom, c};
}

}  // namespace qor::palette
