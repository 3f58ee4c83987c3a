#pragma once
// The bounding-box attachments of a posed skeleton as world polygons, with the box around them all,
// and the point and segment tests over them.

#include <string>
#include <vector>

#include "Files/Animation/Skeleton_Data.h"

namespace skeleton {

class Skeleton;

class SkeletonBounds {
public:
    // The polygons of the boxes the slots show, in slot order; with box, also their axis-aligned box.
    void Update(const Skeleton& skeleton, bool box);
    int Count() const { return static_cast<int>(m_polygons.size()); }
    const std::vector<float>& Polygon(int index) const { return m_polygons[size_t(index)]; }
    const BoundingBoxAttachment* Box(int index) const { return m_boxes[size_t(index)]; }
    float minX = 0, minY = 0, maxX = 0, maxY = 0;

    bool BoxContainsPoint(float x, float y) const { return x >= minX && x <= maxX && y >= minY && y <= maxY; }
    // The first polygon holding the point (even-odd rule), or null.
    const BoundingBoxAttachment* ContainsPoint(float x, float y) const;
    // The first polygon an edge of which the segment crosses, or null.
    const BoundingBoxAttachment* IntersectsSegment(float x1, float y1, float x2, float y2) const;
    static bool PolygonContainsPoint(const std::vector<float>& polygon, float x, float y);
    static bool PolygonIntersectsSegment(const std::vector<float>& polygon, float x1, float y1, float x2, float y2);

private:
    std::vector<const BoundingBoxAttachment*> m_boxes;
    std::vector<std::vector<float>> m_polygons;
};

}  // namespace skeleton
