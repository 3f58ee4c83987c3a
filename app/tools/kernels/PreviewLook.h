#pragma once
// What the brush preview under a resting pointer draws into the stamp surface, and whether the surface
// must be drawn again: the pointer rests for many frames, and the same brush drawn again each of them
// would change no pixel.

#include <optional>

namespace qor::tools {

// Everything the preview's drawing reads: the surface (-1 while there is none), its size, the brush's
// size and colour, its place inside the surface, the drawing alpha and the circles' precision.
struct PreviewLook {
    int surface = -1;
    int width = 0, height = 0;
    double size = 0, colour = 0, x = 0, y = 0, alpha = 1, circlePrecision = 0;
    bool operator==(const PreviewLook&) const = default;
};

class DrawnPreview {
public:
    // Whether `look` must be drawn: never drawn, the surface holds something else since (another
    // writer drew into it), or what was drawn differs.
    bool Stale(const PreviewLook& look, bool surfaceHoldsPreview) const
    {
        return !surfaceHoldsPreview || !m_drawn || !(*m_drawn == look);
    }
    void Drawn(const PreviewLook& look) { m_drawn = look; }

private:
    std::optional<PreviewLook> m_drawn;
};

}  // namespace qor::tools
