#pragma once
// What the brush preview under a resting pointer and a dragged shape draw into the stamp surface, and
// what the canvas cursor draws from it into its own surface, and whether a surface must be drawn
// again: the pointer rests for many frames, and the same drawing made again at each of them would
// change no pixel.

#include <optional>
#include <vector>

namespace qor::tools {

// Everything the preview's drawing reads: the surface (-1 while there is none), how many times it was
// made ready when the preview was drawn, its size, the brush's size and colour, its place inside the
// surface, the drawing alpha and the circles' precision.
struct PreviewLook {
    int surface = -1, preparations = 0;
    int width = 0, height = 0;
    double size = 0;
    int colour = 0;  // 0xBBGGRR
    double x = 0, y = 0, alpha = 1, circlePrecision = 0;
    bool operator==(const PreviewLook&) const = default;
};

// Everything a dragged shape's drawing into the stamp reads: the shape, the surface and how many
// times it was made ready when the shape was drawn, its size, the graphic's ends, the pen, whether
// the shape is filled, the colour and the drawing alpha. The drag's pointer rests between moves, and
// the same shape drawn again at each of those frames would change no pixel.
enum class Shape { Line, Rectangle, Ellipse };
struct ShapeLook {
    Shape shape = Shape::Line;
    int surface = -1, preparations = 0;
    int width = 0, height = 0;
    double fromX = 0, fromY = 0, toX = 0, toY = 0, size = 0;
    bool filled = false;
    int colour = 0;  // 0xBBGGRR
    double alpha = 1;
    bool operator==(const ShapeLook&) const = default;
};

// What was last drawn into a surface of its own, and whether `look` must be drawn there again: never
// drawn, the surface holds something else since (another writer drew into it), or what was drawn
// differs.
template <typename Look>
class DrawnLook {
public:
    bool Stale(const Look& look, bool surfaceHoldsIt) const { return !surfaceHoldsIt || !m_drawn || !(*m_drawn == look); }
    void Drawn(const Look& look) { m_drawn = look; }

private:
    std::optional<Look> m_drawn;
};

using DrawnPreview = DrawnLook<PreviewLook>;
using DrawnShape = DrawnLook<ShapeLook>;

// Everything the canvas cursor's drawing of the resting brush into its own surface reads: that
// surface and its size, the stamp surface and how many times it was made ready (for the brush or a
// shape), the place and zoom of the stamp, the shown sub-palette and its colours, and whether the
// pencil hides it.
struct CursorLook {
    int target = -1, stamp = -1, stampPreparations = 0;
    double width = 0, height = 0, x = 0, y = 0, zoom = 1;
    int subpalette = 0;
    bool hidden = false;
    std::vector<double> colours;
    bool operator==(const CursorLook&) const = default;
};

}  // namespace qor::tools
