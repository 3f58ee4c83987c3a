// The collision tests of a skeleton instance against its bounding-box polygons, each at a placement.
//
// The edge tests alone would miss a shape lying wholly inside a polygon, or a polygon wholly inside the
// shape (a line inside a large box, a small box inside a rectangle); so each test that the edges do
// not settle also asks whether one lies inside the other.

#include <algorithm>
#include <cmath>

#include "Files/Animation/SkeletonInstance.h"
#include "Files/Instance/Instance.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

// Pixel walks clamp their bounds here, so a far-off or non-finite box stays a whole number.
constexpr float WALK_LIMIT = 1 << 24;

int WalkPixel(float value) { return static_cast<int>(std::clamp(value, -WALK_LIMIT, WALK_LIMIT)); }

// The overlap of two boxes (left, top, right, bottom) in whole pixels, inclusive; false when empty.
bool PixelOverlap(const float a[4], const float b[4], int& left, int& top, int& right, int& bottom)
{
    left = WalkPixel(std::max(a[0], b[0]));
    top = WalkPixel(std::max(a[1], b[1]));
    right = WalkPixel(std::min(a[2], b[2]));
    bottom = WalkPixel(std::min(a[3], b[3]));
    return left <= right && top <= bottom;
}

bool InsideRectangle(float x, float y, float left, float top, float right, float bottom)
{
    return x >= left && x <= right && y >= top && y <= bottom;
}

}  // namespace

bool CSkeletonInstance::PoseAt(const SkeletonPlacement& at)
{
    if (skeleton == nullptr)
        return false;
    // Asked from an event of its own pose: the pose as it stands.
    if (m_busy)
        return true;
    m_busy = true;
    const CSprite* sprite = at.current != nullptr ? Sprite_Get(at.current->sprite_index) : nullptr;
    Pose(at.frame, at.x, at.y, at.xscale, at.yscale, at.angle, nullptr, sprite, at.current);
    m_busy = false;
    return true;
}

bool CSkeletonInstance::GetBoundingBox(float box[4], const SkeletonPlacement& at)
{
    if (!PoseAt(at) || bounds.Count() == 0)
        return false;
    box[0] = bounds.minX, box[1] = bounds.minY, box[2] = bounds.maxX, box[3] = bounds.maxY;
    return true;
}

bool CSkeletonInstance::CollidePoint(const SkeletonPlacement& at, float px, float py)
{
    return PoseAt(at) && bounds.ContainsPoint(px, py) != nullptr;
}

bool CSkeletonInstance::CollideLine(const SkeletonPlacement& at, float x1, float y1, float x2, float y2)
{
    return PoseAt(at)
        && (bounds.IntersectsSegment(x1, y1, x2, y2) != nullptr || bounds.ContainsPoint(x1, y1) != nullptr);
}

bool CSkeletonInstance::CollideRectangle(const SkeletonPlacement& at, float x1, float y1, float x2, float y2)
{
    if (!PoseAt(at))
        return false;
    const float segments[5][4]
        = {{x1, y1, x2, y2}, {x1, y1, x2, y1}, {x2, y1, x2, y2}, {x2, y2, x1, y2}, {x1, y2, x1, y1}};
    for (const auto& segment : segments)
        if (bounds.IntersectsSegment(segment[0], segment[1], segment[2], segment[3]) != nullptr)
            return true;
    if (bounds.ContainsPoint(x1, y1) != nullptr)
        return true;
    const float left = std::min(x1, x2), right = std::max(x1, x2), top = std::min(y1, y2), bottom = std::max(y1, y2);
    for (int i = 0; i < bounds.Count(); ++i) {
        const std::vector<float>& polygon = bounds.Polygon(i);
        if (polygon.size() >= 2 && InsideRectangle(polygon[0], polygon[1], left, top, right, bottom))
            return true;
    }
    return false;
}

bool CSkeletonInstance::CollideEllipse(const SkeletonPlacement& at, const float rect[4])
{
    if (!PoseAt(at) || bounds.Count() == 0)
        return false;
    const float radiusX = (rect[2] - rect[0]) / 2, radiusY = (rect[3] - rect[1]) / 2;
    // A flat ellipse is its rectangle.
    if (!(radiusX > 0) || !(radiusY > 0))
        return CollideRectangle(at, rect[0], rect[1], rect[2], rect[3]);
    const float centreX = (rect[0] + rect[2]) / 2, centreY = (rect[1] + rect[3]) / 2;
    const float box[4] = {bounds.minX, bounds.minY, bounds.maxX, bounds.maxY};
    int left, top, right, bottom;
    if (!PixelOverlap(box, rect, left, top, right, bottom))
        return false;
    for (int i = left; i <= right; ++i) {
        for (int j = top; j <= bottom; ++j) {
            const float dx = (static_cast<float>(i) - centreX) / radiusX;
            const float dy = (static_cast<float>(j) - centreY) / radiusY;
            if (dx * dx + dy * dy <= 1 && bounds.ContainsPoint(static_cast<float>(i), static_cast<float>(j)) != nullptr)
                return true;
        }
    }
    return false;
}

bool CSkeletonInstance::CollideSkeleton(
    const SkeletonPlacement& at, CSkeletonInstance& other, const SkeletonPlacement& otherAt)
{
    if (!PoseAt(at) || !other.PoseAt(otherAt))
        return false;
    for (int i = 0; i < other.bounds.Count(); ++i) {
        const std::vector<float>& polygon = other.bounds.Polygon(i);
        const size_t count = polygon.size() / 2;
        for (size_t k = 0; k < count; ++k) {
            const size_t next = (k + 1) % count;
            if (bounds.IntersectsSegment(polygon[k * 2], polygon[k * 2 + 1], polygon[next * 2], polygon[next * 2 + 1])
                != nullptr)
                return true;
        }
        if (count > 0 && bounds.ContainsPoint(polygon[0], polygon[1]) != nullptr)
            return true;
    }
    for (int i = 0; i < bounds.Count(); ++i) {
        const std::vector<float>& polygon = bounds.Polygon(i);
        if (polygon.size() >= 2 && other.bounds.ContainsPoint(polygon[0], polygon[1]) != nullptr)
            return true;
    }
    return false;
}

bool CSkeletonInstance::CollideSprite(
    const SkeletonPlacement& at, const CSprite& sprite, const float spriteBox[4], const SkeletonPlacement& spriteAt)
{
    if (!PoseAt(at) || bounds.Count() == 0)
        return false;
    const float box[4] = {bounds.minX, bounds.minY, bounds.maxX, bounds.maxY};
    int left, top, right, bottom;
    if (!PixelOverlap(box, spriteBox, left, top, right, bottom))
        return false;
    const int frame = static_cast<int>(std::floor(spriteAt.frame));
    const int x = static_cast<int>(std::nearbyint(spriteAt.x)), y = static_cast<int>(std::nearbyint(spriteAt.y));
    for (int i = left; i <= right; ++i) {
        for (int j = top; j <= bottom; ++j) {
            if (bounds.ContainsPoint(static_cast<float>(i), static_cast<float>(j)) != nullptr
                && sprite.CollidePoint(frame, x, y, spriteAt.xscale, spriteAt.yscale, spriteAt.angle, i, j))
                return true;
        }
    }
    return false;
}
