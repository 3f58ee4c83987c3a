#pragma once
// The tile drags' picture: cut from a surface, drawn over its view clipped to the view's area on a
// box of the background colour in one sub-palette, or only its outline at the mouse off the view.

#include "AppLayer/Krl.h"

namespace qor::tools {

struct DragArea {
    double x = 0, y = 0, w = 0, h = 0;

    bool Holds(double px, double py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

// A sprite of the w x h pixels at (x, y) of `surface`, its origin the top-left corner.
krl::Value CutDragImage(const krl::Value& surface, int x, int y, int w, int h);

// The picture with its top-left at (x, y), `zoom` screen pixels a pixel, clipped to `area`.
void DrawDragImage(const krl::Value& sprite, double x, double y, double zoom, const DragArea& area, int subPalette);

// The frame of the picture's zoomed size hanging from the mouse.
void DrawDragOutline(const krl::Value& sprite, double zoom);

}  // namespace qor::tools
