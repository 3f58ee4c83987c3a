#include "tools/DragImage.h"

#include <algorithm>

#include "GameNames.h"
#include "palette/Palette.h"
#include "base/Controller.h"

namespace qor::tools {

constexpr int WHITE = 16777215;

krl::Value CutDragImage(const krl::Value& surface, int x, int y, int w, int h)
{
    return krl::sprite_create_from_surface(surface, x, y, w, h, false, false, 0, 0);
}

void DrawDragImage(const krl::Value& sprite, double x, double y, double zoom, const DragArea& area, int subPalette)
{
    krl::CallScript(pal_swap_set, g.bothpalsrgba(), subPalette);
    const double w = krl::sprite_get_width(sprite).Real(), h = krl::sprite_get_height(sprite).Real();
    const double left = std::max(x, area.x), top = std::max(y, area.y);
    const double right = std::min(x + w * zoom, area.x + area.w), bottom = std::min(y + h * zoom, area.y + area.h);
    krl::draw_set_colour(g.nespalette()[g.bgcolor()]);
    krl::draw_rectangle(left, top, right - 1, bottom - 1, false);
    krl::draw_sprite_part_ext(sprite, 0, (left - x) / zoom, (top - y) / zoom, (right - x) / zoom, (bottom - y) / zoom,
        left, top, zoom, zoom, WHITE, 1);
    krl::shader_reset(krl::Value());
}

void DrawDragOutline(const krl::Value& sprite, double zoom)
{
    const double mx = krl::device_mouse_x(0).Real(), my = krl::device_mouse_y(0).Real();
    krl::draw_set_colour(g.c_brightesttext());
    krl::draw_rectangle(mx, my, mx + zoom * krl::sprite_get_width(sprite).Real(),
        my + zoom * krl::sprite_get_height(sprite).Real(), true);
}

bool DragHeld() { return krl::Global<"MouseCheckL">().Truthy(); }

void EndDrag(const krl::Value& sprite, bool inside, const std::function<void()>& drop)
{
    if (inside)
        krl::With(qor::object::g, drop);
    if (krl::sprite_exists(sprite).Truthy())
        krl::sprite_delete(sprite);
    krl::instance_destroy();
}

}  // namespace qor::tools
