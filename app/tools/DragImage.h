#pragma once
// The tile drags' picture: cut from a surface, drawn over its view clipped to the view's area on a
// box of the background colour in one sub-palette, or only its outline at the mouse off the view.

#include <functional>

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

// Whether the left button still holds the drag.
bool DragHeld();

// The drag's end once the button is up: over the view the block is dropped (`drop`, run as the
// controller), off it the drag is cancelled; the picture goes with the dragging instance.
void EndDrag(const krl::Value& sprite, bool inside, const std::function<void()>& drop);

// One frame of a tile drag: over `area` the picture follows the mouse, its grab point (`offx`,
// `offy` picture pixels in) on the pointed view pixel at screen (pixelX, pixelY); then the release.
template <typename Swapper>
void StepDrag(
    Swapper& self, const DragArea& area, double pixelX, double pixelY, double zoom, const std::function<void()>& drop)
{
    const bool inside = area.Holds(krl::device_mouse_x(0).Real(), krl::device_mouse_y(0).Real());
    if (inside) {
        self.set_x(pixelX - self.offx() * zoom);
        self.set_y(pixelY - self.offy() * zoom);
    }
    if (DragHeld())
        return;
    EndDrag(self.spr(), inside, drop);
}

}  // namespace qor::tools
