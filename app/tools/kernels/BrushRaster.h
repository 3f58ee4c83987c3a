#pragma once
// The brush drawn on the CPU into an RGBA picture by the rules the GPU draws by; the nametable and
// sprite pencils store this picture and give it to the stamp surface, so what a stroke shows and what
// it stores are one raster.
//
// The shapes are built as the runtime builds them (the one-pixel primitive offset, the circle as a
// fan of `precision` triangles from the table of cosines and sines, the wide line as a quad, all in
// single precision), placed by the target's matrices and viewport, and rasterised by OpenGL's rules
// as Mesa applies them to a render target drawn with y pointing down: a triangle that leaves the
// target is cut at its edges as Mesa's clipper cuts it (the cut's corners move its edges a little);
// vertices are snapped to 1/256 of a pixel; a triangle covers the pixels whose centres lie inside it
// or on its left or top edges; a point is the square of side 1 around it under the same rule; a
// one-pixel line lights the pixels whose diamond it crosses on its way out (OpenGL's diamond-exit
// rule, ties settled by its nudge of both ends up and left).

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qor::tools {

struct BrushPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // RGBA, rows top first
    BrushPicture(int w, int h) : width(w), height(h), pixels(std::size_t(w > 0 ? w : 0) * std::size_t(h > 0 ? h : 0) * 4, 0) {}
};

// The three matrices that place a vertex on the target (world, view, projection; rows of four, a
// position a row vector on the left), as the runtime holds them while the stamp surface is the target.
struct Placement {
    std::array<float, 16> world{}, view{}, projection{};
};

// The brush of DrawBrush (tools/BrushDraw.h) in the opaque colour 0xBBGGRR: a point or a one-pixel
// line for size 1, else discs of radius size / 2 at both ends joined by a line as thick as the size.
void RasteriseBrush(BrushPicture& picture, double fromX, double fromY, double toX, double toY, double size,
    int colour, int precision, const Placement& placement);

}  // namespace qor::tools
