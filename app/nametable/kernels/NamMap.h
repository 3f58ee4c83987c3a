#pragma once
// The preview module's half-size map of the four nametables: one step of the pointer on it, and
// the outline of the part the preview shows.

namespace qor::nametable {

struct MapState {
    double rectX = 0, rectY = 0;      // the view rectangle's top-left, in map pixels
    double scrollX = 0, scrollY = 0;  // the preview's scroll, in plane pixels
    int drawWhere = 0;
};
struct MapInput {
    double mouseX = 0, mouseY = 0;  // relative to the map's top-left
    double areaW = 0, areaH = 0;    // the hit area's size (the nametable view's)
    double rectW = 128, rectH = 120;
    double zoom = 1;
    double scrollMaxX = 0, scrollMaxY = 0;
    bool pressed = false, held = false;
};
// The pointer claims a press inside the map, a held button after it moves the rectangle and the
// scroll; both are clamped every step.
MapState MapStep(const MapState& state, const MapInput& input);
bool InsideMap(const MapInput& input);

// The red outline's corners relative to the map's top-left.
struct MapOutline {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
MapOutline OutlineOf(double rectX, double rectY, double zoom);

}  // namespace qor::nametable
