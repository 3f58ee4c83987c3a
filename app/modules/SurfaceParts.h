#pragma once
// Drawing a kernel's surface part, in white and opaque, and a sprite layer that may be gone.

#include "AppLayer/Krl.h"
#include "modules/kernels/SurfacePart.h"
#include "oam/Oam.h"

namespace qor::modules {

inline void DrawSurfacePart(int surface, const SurfacePart& part)
{
    constexpr double WHITE = 0xFFFFFF;
    krl::draw_surface_part_ext(
        surface, part.left, part.top, part.width, part.height, part.x, part.y, part.scale, part.scale, WHITE, 1);
}

inline bool SurfaceExists(int surface) { return krl::surface_exists(surface).Truthy(); }

// A sprite layer, or its rendering when it is gone (shown from the next frame on).
inline void DrawSpriteLayer(int surface, int layer, const SurfacePart& part)
{
    if (SurfaceExists(surface))
        DrawSurfacePart(surface, part);
    else
        krl::CallScript(PrerenderOAM, layer);
}

}  // namespace qor::modules
