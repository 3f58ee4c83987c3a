/*
 * Turns pointer steps on the map into a view rectangle and a matching scroll, and gives the
 * corners of the outline. MapStep keeps nothing between calls, so a claim on the map lasts only
 * while the caller passes the returned state back in.
 */
#include "nametable/kernels/NamMap.h"
#include "shell/kernels/DrawTargets.h"

#include <algorithm>

namespace qor::nametable {

bool InsideMap(const MapInput& input)
{
    return input.mouseX > 0 && input.mouseX < input.areaW && input.mouseY > 0 && input.mouseY < input.areaH;
}

MapState MapStep(const MapState& state, const MapInput& input)
{
    MapState next = state;
    if (InsideMap(input)) {
        if (next.drawWhere != qor::drawn::NAMETABLE_MAP) {
            if (input.pressed)
                next.drawWhere = qor::drawn::NAMETABLE_MAP;
        } else if (input.held) {
            // Centres the rectangle on the pointer: (200, 100) at zoom 1 gives 200 - 64 = 136 and
            // 100 - 60 = 40. The scroll doubles that, the map being half size.
            next.rectX = input.mouseX - (input.rectW / 2) / input.zoom;
            next.rectY = input.mouseY - (input.rectH / 2) / input.zoom;
            next.scrollX = 2 * next.rectX;
            next.scrollY = 2 * next.rectY;
        }
    }
    // The rectangle ends at the map's far edge: its width is half the map's over the zoom.
    const double f = 1 - 1 / (2 * input.zoom);
    // At zoom 1 f is 0.5, so 136 stops at 128 on a 256 wide area. Taking the maximum last yields 0
    // when a zoom below 0.5 makes f negative.
    next.rectX = std::max(std::min(next.rectX, input.areaW * f), 0.0);
    next.rectY = std::max(std::min(next.rectY, input.areaH * f), 0.0);
    next.scrollX = std::min(std::max(next.scrollX, 0.0), input.scrollMaxX);
    next.scrollY = std::min(std::max(next.scrollY, 0.0), input.scrollMaxY);
    return next;
}

MapOutline OutlineOf(double rectX, double rectY, double zoom)
{
    return {rectX, rectY, rectX + 126 / zoom, rectY + 118 / zoom};
}

}  // namespace qor::nametable
