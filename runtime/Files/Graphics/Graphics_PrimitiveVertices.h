#pragma once
// What the primitive drawers share: their two vertex layouts, the primitive offset, the 0.01 rule, the colour with the
// draw alpha and the batch allocation with the white default texture.

#include <xmmintrin.h>

#include <cstdint>

#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics_API/Graphics_Batch.h"

namespace primitives {

// The primitive offset: shapes land on the pixel centres the way scripts expect.
constexpr float OFFSET = 1.0f;

// An integral far edge moves out by 0.01 so that its row or column is covered. Integral means an int32
// holds it exactly: an edge outside that range, or NaN, is left as it is. The processor's truncation
// answers the least int32 for those, which equals no such edge, so no range test is needed.
inline float CoverEdge(float edge)
{
    const bool integral = static_cast<float>(_mm_cvtt_ss2si(_mm_set_ss(edge))) == edge;
    return integral ? edge + 0.01f : edge;
}

struct ColouredVertex {
    float x, y, z;
    uint32_t colour;
};
struct TexturedVertex {
    float u, v;
    uint32_t colour;
    float x, y, z;
};

// The colour's low 24 bits under the draw alpha.
inline uint32_t WithAlpha(int colour)
{
    return (static_cast<uint32_t>(Draw_State().alpha) << 24) | (static_cast<uint32_t>(colour) & 0xFFFFFFu);
}

template <typename Vertex>
Vertex* Alloc(int primitive, int count)
{
    const int format = sizeof(Vertex) == sizeof(TexturedVertex) ? VERTEX_FORMAT_TEXTURED : VERTEX_FORMAT_COLOURED;
    return static_cast<Vertex*>(Graphics::AllocVertices(primitive, nullptr, format, count));
}

// Texture coordinates are left as they are: the white texture makes them irrelevant.
inline void PutTextured(TexturedVertex& vertex, float x, float y, uint32_t colour)
{
    vertex.colour = colour;
    vertex.x = x;
    vertex.y = y;
    vertex.z = 0;
}

}  // namespace primitives
