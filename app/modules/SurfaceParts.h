#pragma once
// Drawing a kernel's surface part, in white and opaque.

#include "AppLayer/Krl.h"
#include "modules/kernels/SurfacePart.h"

namespace qor::modules {

inline void DrawSurfacePart(int surface, const SurfacePart& part)
{
    constexpr double WHITE = 0xFFFFFF;
    krl::draw_surface_part_ext(
        surface, part.left, part.top, part.width, part.height, part.x, part.y, part.scale, part.scale, WHITE, 1);
}

inline bool SurfaceExists(int surface) { return krl::surface_exists(surface).Truthy(); }

}  // namespace qor::modules
