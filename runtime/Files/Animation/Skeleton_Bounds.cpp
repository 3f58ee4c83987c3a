/*
 * Collects the world polygons of the bounding boxes a skeleton's slots currently show, and answers
 * point and segment queries over them. Update fills two lists in step, so the index of a polygon
 * that is hit also finds its attachment. Queries work on the pose of the last Update, so it has to
 * run again after the skeleton moves. The attachments are borrowed, not owned.
 */
#include "Files/Animation/Skeleton_Bounds.h"

#include <algorithm>
#include <limits>

#include "Files/Animation/Skeleton_Pose.h"

namespace skeleton {

void SkeletonBounds::Update(const Skeleton& skeleton, bool box)
{
    m_boxes.clear();
    size_t used = 0;
    for (const Slot& slot : skeleton.slots) {
        if (slot.attachment == nullptr || slot.attachment->kind != AttachmentKind::BoundingBox)
            continue;
        const auto* attachment = static_cast<const BoundingBoxAttachment*>(slot.attachment);
        // Polygon vectors from the last update are reused with their storage, and the list grows
        // just when this pose shows more boxes than it holds.
        if (used == m_polygons.size())
            m_polygons.emplace_back();
        std::vector<float>& polygon = m_polygons[used++];
        polygon.resize(size_t(attachment->worldVerticesLength));
        attachment->ComputeWorldVertices(skeleton, slot.data->bone, slot.deform, polygon.data());
        m_boxes.push_back(attachment);
    }
    // Drops polygons left from a pose with more boxes, which would otherwise have no partner in
    // m_boxes.
    m_polygons.resize(used);
    // Without box, the four limits keep their values from an earlier call.
    if (!box)
        return;
    constexpr float far = std::numeric_limits<float>::max();
    minX = minY = far;
    maxX = maxY = -far;
    for (const std::vector<float>& polygon : m_polygons) {
        for (size_t i = 0; i + 1 < polygon.size(); i += 2) {
            minX = std::min(minX, polygon[i]);
            maxX = std::max(maxX, polygon[i]);
            minY = std::min(minY, polygon[i + 1]);
            maxY = std::max(maxY, polygon[i + 1]);
        }
    }
    // With no polygons the limits would stay inverted at the extremes, so they become zero.
    if (m_polygons.empty())
        minX = minY = maxX = maxY = 0;
}

bool SkeletonBounds::PolygonContainsPoint(const std::vector<float>& polygon, float x, float y)
{
    bool inside = false;
    const size_t count = polygon.size() / 2;
    for (size_t i = 0, j = count - 1; i < count; j = i++) {
        const float xi = polygon[i * 2], yi = polygon[i * 2 + 1];
        const float xj = polygon[j * 2], yj = polygon[j * 2 + 1];
        // An edge counts if its ends lie on different sides of y, which also rules out a zero
        // divisor. For a square from 0 to 10 and the point (5, 5), the edge at x = 10 flips the
        // flag and the one at x = 0 does not, so the point is inside.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
            inside = !inside;
    }
    return inside;
}

bool SkeletonBounds::PolygonIntersectsSegment(
    const std::vector<float>& polygon, float x1, float y1, float x2, float y2)
{
    const size_t count = polygon.size() / 2;
    const auto cross = [](float ax, float ay, float bx, float by) { return ax * by - ay * bx; };
    for (size_t i = 0, j = count - 1; i < count; j = i++) {
        const float x3 = polygon[j * 2], y3 = polygon[j * 2 + 1];
        const float x4 = polygon[i * 2], y4 = polygon[i * 2 + 1];
        const float denominator = cross(x2 - x1, y2 - y1, x4 - x3, y4 - y3);
        // Parallel edges are skipped, even when they lie along the segment.
        if (denominator == 0)
            continue;
        const float t = cross(x3 - x1, y3 - y1, x4 - x3, y4 - y3) / denominator;
        const float u = cross(x3 - x1, y3 - y1, x2 - x1, y2 - y1) / denominator;
        // t is the place along the segment and u along the edge, both ends included. A segment
        // wholly inside the polygon meets no edge and gives false.
        if (t >= 0 && t <= 1 && u >= 0 && u <= 1)
            return true;
    }
    return false;
}

const BoundingBoxAttachment* SkeletonBounds::ContainsPoint(float x, float y) const
{
    for (size_t i = 0; i < m_polygons.size(); ++i)
        if (PolygonContainsPoint(m_polygons[i], x, y))
            return m_boxes[i];
    return nullptr;
}

const BoundingBoxAttachment* SkeletonBounds::IntersectsSegment(float x1, float y1, float x2, float y2) const
{
    for (size_t i = 0; i < m_polygons.size(); ++i)
        if (PolygonIntersectsSegment(m_polygons[i], x1, y1, x2, y2))
            return m_boxes[i];
    return nullptr;
}

}  // namespace skeleton
