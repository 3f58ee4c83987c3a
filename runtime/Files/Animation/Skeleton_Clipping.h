#pragma once
// The clipper of a skeleton's drawing: while a clipping attachment is in force, every triangle drawn is
// cut to the attachment's world polygon, and the texture coordinates of the cut corners are taken from
// the triangle they lie in. A polygon that is not convex is cut into triangles first (ear clipping), so
// each piece clips as a convex polygon and the pieces' outputs together cover the polygon once.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace skeleton {

class Skeleton;
struct Slot;
struct ClippingAttachment;

class SkeletonClipping {
public:
    // Starts clipping with the slot's clipping attachment; nothing while clipping already.
    void ClipStart(const Skeleton& skeleton, const Slot& slot, const ClippingAttachment& clip);
    // Ends the clipping after its end slot has drawn.
    void ClipEnd(const Slot& slot);
    void ClipEnd();
    bool IsClipping() const { return m_clipping; }

    // Cuts triangleCount indices' worth of triangles (x, y and u, v pairs by index) to the polygon; the
    // result replaces the last one. Output beyond 65535 vertices is dropped.
    void ClipTriangles(const float* vertices, const float* uvs, const uint16_t* triangles, size_t triangleCount);
    const std::vector<float>& Vertices() const { return m_vertices; }
    const std::vector<float>& Uvs() const { return m_uvs; }
    const std::vector<uint16_t>& Triangles() const { return m_triangles; }

private:
    void ClipTriangle(const float* x, const float* y, const float* u, const float* v);

    bool m_clipping = false;
    int m_endSlot = -1;
    // Convex pieces of the polygon, each counter-clockwise as x, y pairs.
    std::vector<std::vector<float>> m_pieces;
    std::vector<float> m_world, m_cut, m_next;
    std::vector<float> m_vertices, m_uvs;
    std::vector<uint16_t> m_triangles;
};

}  // namespace skeleton
