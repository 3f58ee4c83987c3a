#pragma once
// Which view surfaces a restored document needs drawn again (flags of `surfneedsupdate`, as in
// chr/kernels/SurfaceFlags.h; 5 the palette images). The pages and the nametables are drawn from
// their own bytes, the sprite picker from OAM's tiles; the nametables and the picker also from the
// pages, the sprites from OAM and the picker; palettes, registers (banks, sprite height, emphasis)
// and the system palette colour every surface.

#include <array>

namespace qor::shell {

inline constexpr int SURFACE_FLAGS = 11;

// The parts of the document a restore found different from what the surfaces show.
struct DocumentChanges {
    std::array<bool, 3> pages{};
    bool nametables = false;
    bool sprites = false;  // OAM
    bool colours = false;  // palettes, registers or the system palette
};

std::array<bool, SURFACE_FLAGS> SurfacesToRebuild(const DocumentChanges& changes);

}  // namespace qor::shell
