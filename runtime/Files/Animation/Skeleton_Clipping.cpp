/*
 * Cuts triangles down to the area of a clipping attachment and carries their texture coordinates
 * along. ClipStart poses the clip polygon, turns it counter-clockwise and splits it into convex
 * pieces. ClipTriangles then cuts each triangle against each piece and gathers the results in one
 * vertex, coordinate and index list. Clipping stays on until ClipEnd is called, either directly or
 * with the slot the attachment names as its end.
 */
#include "Files/Animation/Skeleton_Clipping.h"

#include <cmath>

#include "Files/Animation/Skeleton_Data.h"
#include "Files/Animation/Skeleton_Pose.h"

namespace skeleton {
namespace {

// Twice the signed area of the polygon (x, y pairs): positive when it turns counter-clockwise.
double SignedArea(const std::vector<float>& polygon)
{
    double area = 0;
    const size_t count = polygon.size() / 2;
    for (size_t i = 0, j = count - 1; i < count; j = i++)
        area += double(polygon[j * 2]) * polygon[i * 2 + 1] - double(polygon[i * 2]) * polygon[j * 2 + 1];
    return area;
}

double Cross(double ax, double ay, double bx, double by, double cx, double cy)
{
    // Positive when c lies to the left of the line from a to b, zero when it is on the line. The
    // size is twice the area of the triangle a, b, c.
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

bool Convex(const std::vector<float>& polygon)
{
    const size_t count = polygon.size() / 2;
    for (size_t i = 0; i < count; ++i) {
        const size_t j = (i + 1) % count, k = (i + 2) % count;
        // The polygon must already turn counter-clockwise, as a single right turn makes it fail.
        // Three corners in a line give zero and pass.
        if (Cross(polygon[i * 2], polygon[i * 2 + 1], polygon[j * 2], polygon[j * 2 + 1], polygon[k * 2],
                polygon[k * 2 + 1])
            < 0)
            return false;
    }
    return true;
}

// Whether p lies inside or on the counter-clockwise triangle a, b, c.
bool InTriangle(const float* a, const float* b, const float* c, const float* p)
{
    return Cross(a[0], a[1], b[0], b[1], p[0], p[1]) >= 0 && Cross(b[0], b[1], c[0], c[1], p[0], p[1]) >= 0
        && Cross(c[0], c[1], a[0], a[1], p[0], p[1]) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon into triangles. A polygon that crosses itself may
// leave a rest without ears: that rest clips everything away.
std::vector<std::vector<float>> Triangulate(const std::vector<float>& polygon)
{
    std::vector<std::vector<float>> triangles;
    std::vector<size_t> left(polygon.size() / 2);
    for (size_t i = 0; i < left.size(); ++i)
        left[i] = i;
    const auto at = [&](size_t index) { return &polygon[left[index] * 2]; };
    // Each round cuts one corner off, so a simple polygon of six corners ends as four triangles.
    // The list holds corner numbers, which leaves the polygon itself untouched.
    while (left.size() > 3) {
        bool cut = false;
        for (size_t i = 0; i < left.size() && !cut; ++i) {
            const size_t previous = (i + left.size() - 1) % left.size(), next = (i + 1) % left.size();
            const float *a = at(previous), *b = at(i), *c = at(next);
            // A corner that bends inwards or lies on a straight line cannot be an ear.
            if (Cross(a[0], a[1], b[0], b[1], c[0], c[1]) <= 0)
                continue;
            bool empty = true;
            // A corner touching the candidate's border blocks it too, since the triangle test
            // includes its edges.
            for (size_t k = 0; k < left.size() && empty; ++k)
                if (k != previous && k != i && k != next && InTriangle(a, b, c, at(k)))
                    empty = false;
            if (!empty)
                continue;
            triangles.push_back({a[0], a[1], b[0], b[1], c[0], c[1]});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
        }
        if (!cut)
            return triangles;
    }
    // A last triangle without area is dropped.
    if (left.size() == 3 && Cross(at(0)[0], at(0)[1], at(1)[0], at(1)[1], at(2)[0], at(2)[1]) > 0)
        triangles.push_back({at(0)[0], at(0)[1], at(1)[0], at(1)[1], at(2)[0], at(2)[1]});
    return triangles;
}

}  // namespace

void SkeletonClipping::ClipStart(const Skeleton& skeleton, const Slot& slot, const ClippingAttachment& clip)
{
    // Clips do not nest: while one is active, a second start is ignored and the first keeps its
    // end slot.
    if (m_clipping)
        return;
    m_clipping = true;
    m_endSlot = clip.endSlot;
    m_world.resize(size_t(clip.worldVerticesLength));
    clip.ComputeWorldVertices(skeleton, slot.data->bone, slot.deform, m_world.data());
    // The screen's y flip (or a mirrored pose) turns the polygon clockwise: clip in one turning.
    if (SignedArea(m_world) < 0) {
        // Whole x, y pairs are swapped from both ends. A negative area needs at least three
        // corners, so the size minus two cannot wrap around here.
        for (size_t i = 0, j = m_world.size() - 2; i < j; i += 2, j -= 2) {
            std::swap(m_world[i], m_world[j]);
            std::swap(m_world[i + 1], m_world[j + 1]);
        }
    }
    // The cutting below works for convex shapes alone, so a concave polygon goes in as triangles
    // and a convex one as a single piece.
    m_pieces.clear();
    if (Convex(m_world))
        m_pieces.push_back(m_world);
    else
        m_pieces = Triangulate(m_world);
}

void SkeletonClipping::ClipEnd(const Slot& slot)
{
    // Does nothing for slots other than the end slot, so it can be called after every slot.
    if (m_clipping && slot.data->index == m_endSlot)
        ClipEnd();
}

void SkeletonClipping::ClipEnd()
{
    m_clipping = false;
    m_endSlot = -1;
    m_pieces.clear();
}

void SkeletonClipping::ClipTriangles(
    const float* vertices, const float* uvs, const uint16_t* triangles, size_t triangleCount)
{
    // Each call starts its output afresh, so results must be used before the next call.
    m_vertices.clear();
    m_uvs.clear();
    m_triangles.clear();
    // triangleCount counts indices, three to a triangle, and an incomplete group at the end is
    // left out.
    for (size_t t = 0; t + 2 < triangleCount; t += 3) {
        float x[3], y[3], u[3], v[3];
        for (int k = 0; k < 3; ++k) {
            const size_t index = triangles[t + size_t(k)];
            x[k] = vertices[index * 2], y[k] = vertices[index * 2 + 1];
            u[k] = uvs[index * 2], v[k] = uvs[index * 2 + 1];
        }
        ClipTriangle(x, y, u, v);
    }
}

void SkeletonClipping::ClipTriangle(const float* x, const float* y, const float* u, const float* v)
{
    const double area = Cross(x[0], y[0], x[1], y[1], x[2], y[2]);
    // The area is the divisor for the weights below, so flat triangles and those with infinite or
    // NaN corners are dropped.
    if (area == 0 || !std::isfinite(area))
        return;
    for (const std::vector<float>& piece : m_pieces) {
        // Sutherland-Hodgman: the triangle cut by each edge of the convex piece in turn.
        m_cut.assign({x[0], y[0], x[1], y[1], x[2], y[2]});
        const size_t edges = piece.size() / 2;
        // Fewer than three corners means nothing is left inside, so the remaining edges are
        // skipped.
        for (size_t e = 0; e < edges && m_cut.size() >= 6; ++e) {
            const float ax = piece[e * 2], ay = piece[e * 2 + 1];
            const float bx = piece[((e + 1) % edges) * 2], by = piece[((e + 1) % edges) * 2 + 1];
            m_next.clear();
            const size_t count = m_cut.size() / 2;
            for (size_t i = 0; i < count; ++i) {
                const size_t j = (i + 1) % count;
                const float px = m_cut[i * 2], py = m_cut[i * 2 + 1], qx = m_cut[j * 2], qy = m_cut[j * 2 + 1];
                const double sideP = Cross(ax, ay, bx, by, px, py), sideQ = Cross(ax, ay, bx, by, qx, qy);
                if (sideP >= 0)
                    m_next.insert(m_next.end(), {px, py});
                // The two ends lie on different sides, so the divisor cannot be zero. With sides 3
                // and -1, s is 0.75 and the new corner sits three quarters of the way from p to q.
                if ((sideP >= 0) != (sideQ >= 0)) {
                    const double s = sideP / (sideP - sideQ);
                    m_next.insert(
                        m_next.end(), {static_cast<float>(px + (qx - px) * s), static_cast<float>(py + (qy - py) * s)});
                }
            }
            m_cut.swap(m_next);
        }
        const size_t count = m_cut.size() / 2;
        // Indices are 16 bits wide, so a piece that would take the vertex count past 65535 is left
        // out, though a smaller one after it may still fit.
        if (count < 3 || m_vertices.size() / 2 + count > 0xFFFF)
            continue;
        const auto first = static_cast<uint16_t>(m_vertices.size() / 2);
        for (size_t i = 0; i < count; ++i) {
            const float px = m_cut[i * 2], py = m_cut[i * 2 + 1];
            // Barycentric weights of the corner in the original triangle carry its texture coordinates.
            const double w1 = Cross(x[0], y[0], px, py, x[2], y[2]) / area;
            const double w2 = Cross(x[0], y[0], x[1], y[1], px, py) / area;
            // Halfway between corners 0 and 1 the weights are 0.5, 0.5 and 0. Dividing by the
            // signed area makes them come out the same for either turning of the triangle.
            const double w0 = 1 - w1 - w2;
            m_vertices.insert(m_vertices.end(), {px, py});
            m_uvs.insert(m_uvs.end(),
                {static_cast<float>(w0 * u[0] + w1 * u[1] + w2 * u[2]),
                    static_cast<float>(w0 * v[0] + w1 * v[1] + w2 * v[2])});
        }
        // A convex outline splits into a fan around its first corner. Five corners starting at
        // vertex 10 give 10-11-12, 10-12-13 and 10-13-14.
        for (size_t i = 1; i + 1 < count; ++i)
            m_triangles.insert(
                m_triangles.end(), {first, static_cast<uint16_t>(first + i), static_cast<uint16_t>(first + i + 1)});
    }
}

}  // namespace skeleton
