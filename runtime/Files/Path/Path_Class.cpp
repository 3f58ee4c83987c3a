/*
 * Turns the points a script edits into a polyline with running distances, and samples that
 * polyline by fraction of its length. The edits change m_user or a setting and then call
 * Recompute, which rebuilds m_internal and m_length from scratch; Clear empties them directly.
 * GetPosition reads only the computed data, so a new edit that skipped Recompute would leave
 * positions stale. Mirror, flip, rescale and rotate first take the centre of the bounding box from
 * GetCenter and then move the user points about it.
 */
#include "Files/Path/Path_Class.h"

#include <algorithm>
#include <cmath>

namespace {

// Bounds the work per corner: n levels add at most 2^n - 1 points, so 8 levels add at most 255.
constexpr int32_t MAX_PRECISION = 8;
// Smooth segments stop subdividing once their control point is this close (squared) to an end.
constexpr float CLOSE_ENOUGH_SQUARED = 16.0f;
constexpr float PI = 3.1415927f;

// Averages the speed along with the position, so on a smooth path speed blends around a corner as
// the position does.
PathSample Mid(const PathSample& a, const PathSample& b)
{
    return {(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f, (a.speed + b.speed) / 2.0f};
}

float DistanceSquared(const PathSample& a, const PathSample& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

PathSample Sample(const PathUserPoint& point) { return {point.x, point.y, point.speed}; }

}  // namespace

int CPath::AddPoint(float x, float y, float speed)
{
    // An index equal to the count passes InsertPoint's check, so the point always goes in and the
    // last index is its number.
    InsertPoint(GetNumberOfPoints(), x, y, speed);
    return GetNumberOfPoints() - 1;
}

void CPath::InsertPoint(int index, float x, float y, float speed)
{
    // The count itself is allowed and means append. Anything beyond would form an iterator outside
    // the vector, which is undefined.
    if (index < 0 || index > GetNumberOfPoints())
        return;
    m_user.insert(m_user.begin() + index, PathUserPoint{x, y, speed});
    Recompute();
}

void CPath::ChangePoint(int index, float x, float y, float speed)
{
    if (index < 0 || index >= GetNumberOfPoints())
        return;
    m_user[static_cast<size_t>(index)] = PathUserPoint{x, y, speed};
    Recompute();
}

void CPath::DeletePoint(int index)
{
    if (index < 0 || index >= GetNumberOfPoints())
        return;
    m_user.erase(m_user.begin() + index);
    Recompute();
}

void CPath::Clear()
{
    m_user.clear();
    m_internal.clear();
    m_length = 0.0f;
}

void CPath::Append(const CPath* other)
{
    if (other == nullptr || other->m_user.empty())
        return;
    // A copy first: the other path may be this one.
    const std::vector<PathUserPoint> added = other->m_user;
    m_user.insert(m_user.end(), added.begin(), added.end());
    Recompute();
}

void CPath::Assign(const CPath& source)
{
    // Goes through SetStored rather than the checking setters, so an unclamped precision is copied
    // as it is. The points are passed by value, so assigning a path to itself works too.
    SetStored(source.m_kind, source.m_closed, source.m_precision, source.m_user);
}

void CPath::SetKind(int32_t kind)
{
    m_kind = kind == PATH_SMOOTH ? PATH_SMOOTH : PATH_STRAIGHT;
    Recompute();
}

void CPath::SetClosed(bool closed)
{
    m_closed = closed;
    Recompute();
}

void CPath::SetPrecision(int32_t precision)
{
    m_precision = std::clamp(precision, 0, MAX_PRECISION);
    Recompute();
}

void CPath::SetStored(int32_t kind, bool closed, int32_t precision, std::vector<PathUserPoint> points)
{
    m_kind = kind;
    m_closed = closed;
    m_precision = precision;
    m_user = std::move(points);
    Recompute();
}

PathUserPoint CPath::GetPoint(int index) const
{
    if (index < 0 || index >= GetNumberOfPoints())
        return PathUserPoint{0.0f, 0.0f, 1.0f};
    return m_user[static_cast<size_t>(index)];
}

PathSample CPath::GetPosition(float fraction) const
{
    const size_t count = m_internal.size();
    if (count < 1)
        return {0.0f, 0.0f, 100.0f};
    const InternalPoint& first = m_internal.front();
    // A path of zero length has no segment to search, so its first point answers for every
    // fraction.
    if (count == 1 || m_length == 0.0f)
        return {first.x, first.y, first.speed};
    // A NaN fraction reads as the start.
    fraction = fraction > 0.0f ? std::min(fraction, 1.0f) : 0.0f;
    if (fraction == 0.0f)
        return {first.x, first.y, first.speed};
    // Answers the last point exactly, without rounding from the interpolation below.
    if (fraction == 1.0f)
        return {m_internal.back().x, m_internal.back().y, m_internal.back().speed};
    // The search leaves out the first and last points, so the result always has a point before it
    // and is never the end iterator. With distances 0, 100, 200 and fraction 0.75 the distance is
    // 150: 100 is not beyond it, so the last point is taken and the segment runs from 100 to 200.
    const float distance = fraction * m_length;
    // The segment that holds the distance: the first whose end lies beyond it, else the last.
    const auto beyond = std::upper_bound(m_internal.begin() + 1, m_internal.end() - 1, distance,
        [](float d, const InternalPoint& point) { return d < point.length; });
    const InternalPoint& a = *(beyond - 1);
    const InternalPoint& b = *beyond;
    // Repeated points make a segment without length, and the division below would then be by zero.
    if (b.length == a.length)
        return {a.x, a.y, a.speed};
    const float t = (distance - a.length) / (b.length - a.length);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.speed + (b.speed - a.speed) * t};
}

CPath::Centre CPath::GetCenter() const
{
    // Starts with the bounds inside out so that the first point sets them. The result is the
    // middle of the box, not the mean of the points: x values 0, 0 and 30 give 15, not 10.
    float left = 100000000.0f, top = 100000000.0f, right = -100000000.0f, bottom = -100000000.0f;
    for (const PathUserPoint& point : m_user) {
        left = std::min(left, point.x);
        right = std::max(right, point.x);
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
    }
    if (m_user.empty())
        return {0.0f, 0.0f};
    return {(left + right) / 2.0f, (top + bottom) / 2.0f};
}

void CPath::Shift(float dx, float dy)
{
    for (PathUserPoint& point : m_user) {
        point.x += dx;
        point.y += dy;
    }
    Recompute();
}

void CPath::Flip()
{
    // Taken once before the loop, because moving points changes the box. With a centre y of 5, a
    // point at 10 goes to 0.
    const Centre centre = GetCenter();
    for (PathUserPoint& point : m_user)
        point.y = 2.0f * centre.y - point.y;
    Recompute();
}

void CPath::Mirror()
{
    const Centre centre = GetCenter();
    for (PathUserPoint& point : m_user)
        point.x = 2.0f * centre.x - point.x;
    Recompute();
}

void CPath::Rescale(float sx, float sy)
{
    const Centre centre = GetCenter();
    for (PathUserPoint& point : m_user) {
        point.x = centre.x + (point.x - centre.x) * sx;
        point.y = centre.y + (point.y - centre.y) * sy;
    }
    Recompute();
}

void CPath::Rotate(float degrees)
{
    const Centre centre = GetCenter();
    // With y growing downwards, positive degrees turn counterclockwise: at 90 the offset (1, 0)
    // becomes (0, -1).
    const float radians = degrees * PI / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    for (PathUserPoint& point : m_user) {
        const float u = point.x - centre.x;
        const float v = point.y - centre.y;
        point.x = centre.x + cosine * u + sine * v;
        point.y = centre.y + cosine * v - sine * u;
    }
    Recompute();
}

void CPath::Reverse()
{
    if (m_user.size() <= 1)
        return;
    std::reverse(m_user.begin(), m_user.end());
    Recompute();
}

void CPath::AddInternal(const PathSample& point) { m_internal.push_back({point.x, point.y, point.speed, 0.0f}); }

void CPath::Recompute()
{
    m_internal.clear();
    if (m_kind == PATH_SMOOTH) {
        ComputeSmooth();
    } else {
        for (const PathUserPoint& point : m_user)
            AddInternal(Sample(point));
        // Repeats the first point so that the closing segment counts in the length: a closed line
        // of 100 measures 200. A single closed point becomes two equal ones of zero length.
        if (m_closed && !m_user.empty())
            AddInternal(Sample(m_user.front()));
    }
    m_length = 0.0f;
    // The first point keeps the distance 0 that AddInternal gave it. Distances never decrease from
    // there, which the binary search in GetPosition relies on.
    for (size_t i = 1; i < m_internal.size(); ++i) {
        const float dx = m_internal[i].x - m_internal[i - 1].x;
        const float dy = m_internal[i].y - m_internal[i - 1].y;
        m_length += std::sqrt(dx * dx + dy * dy);
        m_internal[i].length = m_length;
    }
}

void CPath::ComputeSmooth()
{
    const int count = GetNumberOfPoints();
    if (count <= 0)
        return;
    if (!m_closed)
        AddInternal(Sample(m_user.front()));
    // Each step rounds one corner b, from the middle of a-b to the middle of b-c. A closed path
    // has a corner at every point, with indices wrapping round; an open one has count - 2, so two
    // points give last = -1 and a plain line.
    const int last = m_closed ? count - 1 : count - 3;
    // Clamped again because SetStored keeps the precision unchecked.
    const int levels = std::clamp(m_precision, 0, MAX_PRECISION);
    for (int i = 0; i <= last; ++i) {
        const PathSample a = Sample(m_user[static_cast<size_t>(i % count)]);
        const PathSample b = Sample(m_user[static_cast<size_t>((i + 1) % count)]);
        const PathSample c = Sample(m_user[static_cast<size_t>((i + 2) % count)]);
        Subdivide(levels, Mid(a, b), b, Mid(b, c));
    }
    if (m_closed) {
        // A closed path at precision 0 gets no points from Subdivide, and front() on an empty
        // vector is undefined.
        if (!m_internal.empty()) {
            const InternalPoint first = m_internal.front();
            m_internal.push_back(first);
        }
    } else {
        AddInternal(Sample(m_user.back()));
    }
}

// The points of the quadratic curve from start to end with the control point, ends excluded.
void CPath::Subdivide(int levels, PathSample start, PathSample control, PathSample end)
{
    // Recursion handles the half before the middle and the loop carries on with the half after it,
    // so points come out in path order. Each half gets one level less: 2 levels give at most 3
    // points.
    for (int pass = 0; pass < levels; ++pass) {
        // The curve's point at its halfway parameter. For start (50, 0), control (100, 0) and end
        // (100, 50) it is (87.5, 12.5).
        const PathSample middle = {(start.x + 2.0f * control.x + end.x) / 4.0f,
            (start.y + 2.0f * control.y + end.y) / 4.0f, (start.speed + 2.0f * control.speed + end.speed) / 4.0f};
        if (DistanceSquared(control, start) > CLOSE_ENOUGH_SQUARED)
            Subdivide(levels - pass - 1, start, Mid(start, control), middle);
        AddInternal(middle);
        if (DistanceSquared(control, end) <= CLOSE_ENOUGH_SQUARED)
            return;
        start = middle;
        control = Mid(control, end);
    }
}
