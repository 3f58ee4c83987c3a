#pragma once
// What the primitive drawers share: their two vertex layouts, the primitive offset, the 0.01 rule, the colour with the
// draw alpha, the depth of their vertices and the batch allocation with the white default texture.

#include <emmintrin.h>

#include <cstddef>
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

// The z of every vertex a shape writes: the current draw depth, so that with the depth test on a shape sorts
// against the sprites drawn at its depth.
inline float Depth() { return Draw_State().depth; }

template <typename Vertex>
Vertex* Alloc(int primitive, int count)
{
    const int format = sizeof(Vertex) == sizeof(TexturedVertex) ? VERTEX_FORMAT_TEXTURED : VERTEX_FORMAT_COLOURED;
    return static_cast<Vertex*>(Graphics::AllocVertices(primitive, nullptr, format, count));
}

// What a shape writes of a 24-byte vertex: colour, x, y and z, the 16 bytes after u and v, in one
// register, so that a corner shared by several vertices is built once; u and v are written as zero
// beside it. The white texture makes them irrelevant to the pixels, but not to the bytes: a vertex left
// holding what the ring held before reads as a new draw in every frame, and is redrawn whole.
inline __m128 TexturedCorner(float x, float y, float z, uint32_t colour)
{
    const __m128 colourX
        = _mm_unpacklo_ps(_mm_castsi128_ps(_mm_cvtsi32_si128(static_cast<int>(colour))), _mm_set_ss(x));
    return _mm_movelh_ps(colourX, _mm_unpacklo_ps(_mm_set_ss(y), _mm_set_ss(z)));
}
inline void PutCorner(TexturedVertex& vertex, __m128 corner)
{
    static_assert(offsetof(TexturedVertex, x) == offsetof(TexturedVertex, colour) + 4
        && offsetof(TexturedVertex, z) == offsetof(TexturedVertex, colour) + 12);
    static_assert(offsetof(TexturedVertex, u) == 0 && offsetof(TexturedVertex, colour) == 8);
    unsigned char* bytes = reinterpret_cast<unsigned char*>(&vertex);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes), _mm_setzero_si128());
    _mm_storeu_ps(reinterpret_cast<float*>(bytes + offsetof(TexturedVertex, colour)), corner);
}
inline void PutTextured(TexturedVertex& vertex, float x, float y, float z, uint32_t colour)
{
    PutCorner(vertex, TexturedCorner(x, y, z, colour));
}

}  // namespace primitives
