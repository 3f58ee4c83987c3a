/*
 * Decides whether the reference picture shows and, if so, turns the view's scroll and zoom into
 * one draw: a source part in picture pixels, and a position and scale in window pixels.
 */
#include "shell/kernels/ReferenceImage.h"
#include "shell/kernels/ModuleNumbers.h"

#include <algorithm>

namespace qor::shell {

std::optional<ReferenceDraw> PlaceReference(const ReferenceView& view)
{
    // The size checks also keep the divisions below from dividing by zero.
    if (view.overscan || (view.module != module::NAMETABLE && view.module != module::OAM) || view.contextLayer != 0
        || !(view.show > 0) || !view.hasPicture || view.pictureWidth <= 0 || view.pictureHeight <= 0)
        return std::nullopt;
    // The CHR view's zoom counts double; its region is a square as wide as the canvas.
    const double zoom = view.overChr ? view.chrZoom / 2 : view.viewZoom;
    const double regionHeight = view.overChr ? view.canvasWidth : view.canvasHeight;
    const double scrollX = view.overChr ? view.chrScrollX : view.scrollX;
    const double scrollY = view.overChr ? view.chrScrollY : view.scrollY;
    const bool fits = view.pictureWidth <= view.canvasWidth && view.pictureHeight <= regionHeight;
    // One factor for both axes keeps the proportions: 512 x 100 over 256 x 240 gives min(0.5, 2.4)
    // = 0.5.
    const double s = fits ? 1.0 : std::min(view.canvasWidth / view.pictureWidth, regionHeight / view.pictureHeight);
    ReferenceDraw draw{};
    // Dividing by both factors cancels them in the scale, so a scroll of 8 at window zoom 3 moves
    // the picture 24 window pixels.
    draw.left = scrollX / s / zoom;
    draw.top = scrollY / s / zoom;
    draw.width = view.canvasWidth / s / zoom;
    draw.height = regionHeight / s / zoom;
    draw.x = (view.overChr ? view.middleAreaX : view.workspaceX) * view.windowZoom;
    draw.y = view.workspaceY * view.windowZoom;
    draw.scale = zoom * view.windowZoom * s;
    draw.alpha = view.show;
    return draw;
}

}  // namespace qor::shell
