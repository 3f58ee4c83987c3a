#pragma once
// The map module's layers: the sprite layers follow the view alone, the nametable layer adds the
// corner of the active nametable in the four-nametable image. The view counts zoomed pixels, so the
// first shown pixel is the scroll divided by the zoom.

#include "modules/kernels/SurfacePart.h"

#include <optional>

namespace qor::modules {

struct Corner {
    double x = 0;
    double y = 0;
};

// Where nametable 0-3 lies in the four-nametable image; nothing for any other number.
std::optional<Corner> NametableCorner(double activeNam);

// The part of a 256 x 240 sprite layer that the view shows, drawn at (x, y).
SurfacePart MapSpriteLayer(const NamView& view, double x, double y);

// The part of the four-nametable image that the view shows of the active nametable; nothing when
// the number names no nametable.
std::optional<SurfacePart> MapNametableLayer(const NamView& view, double activeNam, double x, double y);

}  // namespace qor::modules
