// Curve, channel and point records, the two spline samplers and evaluation.

#include "Files/Sequence/AnimCurve.h"

#include <algorithm>
#include <cmath>

#include "Files/Base/GC.h"
#include "Files/Debug/Console.h"
#include "Files/Sequence/AnimCurve_Faces.h"
#include "Files/Sequence/Sequence_Manager.h"

namespace {

// The weights are blended in double and narrowed to float only at the end. Callers pass weights
// that add up to 1.
CurveSample Lerp(double a, const CurveSample& p, double b, const CurveSample& q)
{
    return {static_cast<float>(a * p.x + b * q.x), static_cast<float>(a * p.y + b * q.y)};
}

// The knot step of centripetal Catmull-Rom between two points: the square root of their distance.
double KnotStep(const CurveSample& p, const CurveSample& q)
{
    const float dx = q.x - p.x, dy = q.y - p.y;
    float squared = dx * dx + dy * dy;
    // Coincident points would give a step of 0 and a division by zero in the spline. The floor
    // gives sqrt(0.0001) = 0.01 and then a step of 0.1. The doubled end points rely on this in
    // each smooth build.
    if (squared == 0.0f)
        squared = 0.0001f;
    return std::pow(std::sqrt(static_cast<double>(squared)), 0.5);
}

// Deletes the children that the new list no longer holds: only while the collector is off.
template <typename T>
void DeleteDropped(const std::vector<T*>& old, const std::vector<T*>& kept)
{
    // With the collector on, dropped children are left to it. Otherwise a child is deleted only if
    // its address is missing from the new list, so points carried over survive.
    if (g_GCEnabled)
        return;
    for (T* child : old) {
        if (child != nullptr && std::find(kept.begin(), kept.end(), child) == kept.end())
            delete child;
    }
}

}  // namespace

// ---- Points ----

CCurvePoint::CCurvePoint()
{
    objectKind = OBJECT_KIND_CURVE_POINT;
    CurvePoint_InstallFace(this);
}

// ---- Channels ----

CAnimCurveChannel::CAnimCurveChannel()
{
    objectKind = OBJECT_KIND_ANIM_CURVE_CHANNEL;
    AnimCurveChannel_InstallFace(this);
}

CAnimCurveChannel::~CAnimCurveChannel() = default;

// The points are held by raw pointer, so they have to be marked from here to outlive a collection.
bool CAnimCurveChannel::Mark(uint32_t* markBits, uint32_t bitCount)
{
    if (!WZObjectBase::Mark(markBits, bitCount))
        return false;
    for (CCurvePoint* point : points)
        Sequence_MarkChild(point);
    return true;
}

void CAnimCurveChannel::UpdateChangeStamp()
{
    for (CCurvePoint* point : points) {
        if (point != nullptr && point->IsChangedSince(changeStamp)) {
            // One rebuild covers the remaining points too, since BuildCache raises the channel's
            // stamp to the largest stamp among them.
            BuildCache();
            return;
        }
    }
}

// Asking has a side effect: the scan runs once per counter value. With refreshStamp 7 and counter
// 8 the points are scanned and 8 is stored, and a second question at 8 answers false. A caller
// that gets true must therefore rebuild at once.
bool CAnimCurveChannel::NeedsRebuild()
{
    // Tested before the stamps, so clearing the samples forces a rebuild whatever the counter
    // says.
    if (samples.empty())
        return true;
    if (refreshStamp >= g_SequenceChangeCounter)
        return false;
    refreshStamp = g_SequenceChangeCounter;
    for (CCurvePoint* point : points) {
        if (point != nullptr && point->IsChangedSince(changeStamp))
            return true;
    }
    return false;
}

void CAnimCurveChannel::BuildCache()
{
    samples.clear();
    if (type == CURVE_SMOOTH) {
        BuildSmoothSamples();
    } else if (type == CURVE_BEZIER) {
        BuildBezierSamples();
    } else {
        for (const CCurvePoint* point : points)
            samples.push_back({point->posx, point->value});
    }
    for (const CCurvePoint* point : points)
        changeStamp = std::max(changeStamp, point->changeStamp);
    // Written as a negated <= so that a NaN also counts as out of order; equal x values are
    // allowed. SegmentAt uses its shortcut only when this holds.
    m_samplesInOrder = std::adjacent_find(samples.begin(), samples.end(),
                           [](const CurveSample& a, const CurveSample& b) { return !(a.x <= b.x); })
        == samples.end();
}

void CAnimCurveChannel::BuildBezierSamples()
{
    // The cache stays empty here, so even a channel with one point evaluates to 0, and the next
    // request tries to build again.
    if (points.size() < 2) {
        OutputConsole->Output("Cannot evaluate bezier animation curve, a minimum of 2 points is required");
        return;
    }
    // With 16 iterations a segment gets 32 samples, at t = 0, 1/32 up to 31/32. Its end at t = 1
    // is the next segment's first sample or the closing point, so three points give 65 samples.
    const int steps = 2 * iterations;
    const float step = 1.0f / static_cast<float>(steps);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const CCurvePoint& from = *points[i];
        const CCurvePoint& to = *points[i + 1];
        const float p0x = from.posx, p0y = from.value;
        const float p1x = p0x + from.outX, p1y = p0y + from.outY;
        const float p3x = to.posx, p3y = to.value;
        const float p2x = p3x + to.inX, p2y = p3y + to.inY;
        for (int j = 0; j < steps; ++j) {
            const float t = static_cast<float>(j) * step, u = 1.0f - t;
            // At t = 0.5 the four control points weigh 1/8, 3/8, 3/8 and 1/8. Handles may pull x
            // backwards, which leaves the samples out of order.
            samples.push_back({3 * p1x * u * u * t + u * u * u * p0x + 3 * p2x * u * t * t + t * t * t * p3x,
                3 * p1y * u * u * t + u * u * u * p0y + 3 * p2y * u * t * t + t * t * t * p3y});
        }
    }
    samples.push_back({points.back()->posx, points.back()->value});
}

void CAnimCurveChannel::BuildSmoothSamples()
{
    const size_t n = points.size();
    if (n < 2) {
        OutputConsole->Output("Cannot evaluate catmull-rom animation curve, a minimum of 2 points is required");
        return;
    }
    float lo = points[0]->value, hi = points[0]->value;
    for (const CCurvePoint* point : points) {
        lo = std::min(lo, point->value);
        hi = std::max(hi, point->value);
    }
    // Values are scaled to about the size of x, so that a tall curve does not dominate the knot
    // distances. For values from 2 to 12, 7 becomes 0.5. A range of 1 or less, or NaN, counts as
    // 1, which avoids dividing by zero on a flat curve.
    float range = hi - lo;
    if (!(range > 1.0f))
        range = 1.0f;
    // The end points are doubled.
    static std::vector<CurveSample> scratch;
    // The buffer is shared by all channels and only grows, so entries past n + 1 may be left from
    // a longer curve and must not be read.
    if (scratch.size() < n + 2)
        scratch.resize(n + 2);
    for (size_t i = 0; i < n; ++i)
        scratch[i + 1] = {points[i]->posx, (points[i]->value - lo) / range};
    scratch[0] = scratch[1];
    scratch[n + 1] = scratch[n];
    // Segment s joins point s to point s + 1, which sit at p1 and p2; p0 and p3 only shape the
    // tangents.
    for (size_t s = 0; s + 1 < n; ++s) {
        const CurveSample &p0 = scratch[s], &p1 = scratch[s + 1], &p2 = scratch[s + 2], &p3 = scratch[s + 3];
        const double t0 = 0.0, t1 = KnotStep(p0, p1);
        const double t2 = t1 + KnotStep(p1, p2), t3 = t2 + KnotStep(p2, p3);
        float previous = p1.x;
        for (int j = 0; j < iterations; ++j) {
            // Starts at t1, which gives p1 itself, and stops one step short of t2, so joints are
            // not sampled twice.
            const double t = t1 + j * (t2 - t1) / iterations;
            const CurveSample a1 = Lerp((t1 - t) / (t1 - t0), p0, (t - t0) / (t1 - t0), p1);
            const CurveSample a2 = Lerp((t2 - t) / (t2 - t1), p1, (t - t1) / (t2 - t1), p2);
            const CurveSample a3 = Lerp((t3 - t) / (t3 - t2), p2, (t - t2) / (t3 - t2), p3);
            const CurveSample b1 = Lerp((t2 - t) / (t2 - t0), a1, (t - t0) / (t2 - t0), a2);
            const CurveSample b2 = Lerp((t3 - t) / (t3 - t1), a2, (t - t1) / (t3 - t1), a3);
            const CurveSample c = Lerp((t2 - t) / (t2 - t1), b1, (t - t1) / (t2 - t1), b2);
            // The spline can overshoot in x. Holding x between the previous sample and the
            // segment's end keeps the samples in order when the points are.
            const float x = std::min(std::max(c.x, previous), p2.x);
            previous = x;
            samples.push_back({x, c.y * range + lo});
        }
    }
    samples.push_back({points.back()->posx, points.back()->value});
}

const std::vector<CurveSample>& CAnimCurveChannel::Samples()
{
    if (NeedsRebuild()) {
        BuildCache();
        // A new stamp of its own: a point changed later gets a larger one, so the cache is never
        // taken for up to date after an edit made at the same counter value.
        MarkChanged();
    }
    return samples;
}

float CAnimCurveChannel::Evaluate(float x)
{
    // Called for the rebuild; the samples are then read from the member.
    Samples();
    if (samples.size() < 2)
        return samples.empty() ? 0.0f : samples[0].y;
    x = std::clamp(x, 0.0f, 1.0f);
    const size_t segment = SegmentAt(x);
    const CurveSample& a = samples[segment];
    const CurveSample& b = samples[segment + 1];
    // Two samples at one x form a vertical step; the left value is taken instead of dividing by
    // zero.
    if (a.x == b.x)
        return a.y;
    // Between (0.25, 10) and (0.5, 20), x = 0.375 gives 15. If that is the last segment, x = 1
    // gives 40: the line is extended, not held at the end value.
    return (x - a.x) / (b.x - a.x) * (b.y - a.y) + a.y;
}

// Over samples in order of x, the bisection's segment is the one whose half-open span holds x (the
// first and the last reaching out past the ends): the segment found last, or the next, is that one
// most of the time, as evaluations move a little along a curve.
size_t CAnimCurveChannel::SegmentAt(float x)
{
    // Needs two samples, as the unsigned subtraction would wrap below that.
    const size_t last = samples.size() - 2;
    const auto holds = [&](size_t i) { return (i == 0 || samples[i].x <= x) && (i == last || x < samples[i + 1].x); };
    // The remembered segment may date from a longer cache, hence the bound. Out of order, several
    // spans could hold x, so the bisection alone decides.
    if (m_samplesInOrder && m_segment <= last) {
        if (holds(m_segment))
            return m_segment;
        if (m_segment < last && holds(m_segment + 1))
            return ++m_segment;
    }
    // hi is never the answer, so the sample after the result exists. With five samples and x past
    // them all, mid goes 2, 3 and stays at 3, the last segment.
    size_t lo = 0, hi = samples.size() - 1, mid = hi / 2;
    while (mid != lo) {
        if (samples[mid].x <= x)
            lo = mid;
        else
            hi = mid;
        mid = (lo + hi) / 2;
    }
    m_segment = mid;
    return mid;
}

void CAnimCurveChannel::SetPoints(std::vector<CCurvePoint*> newPoints)
{
    // Must come before the move, which empties newPoints and overwrites the old list.
    DeleteDropped(points, newPoints);
    points = std::move(newPoints);
    for (CCurvePoint* point : points)
        GC_WriteBarrier(this, point);
    // New points may carry stamps older than the channel's, which the stamp test would miss; an
    // empty cache is rebuilt regardless.
    samples.clear();
}

// ---- Curves ----

CAnimCurve::CAnimCurve()
{
    objectKind = OBJECT_KIND_ANIM_CURVE;
    AnimCurve_InstallFace(this);
}

CAnimCurve::~CAnimCurve()
{
    // DropWeakRefs makes the same call, so with the collector on the destructor leaves it out.
    if (!g_GCEnabled)
        AnimCurveManager::Forget(this);
}

bool CAnimCurve::Mark(uint32_t* markBits, uint32_t bitCount)
{
    if (!WZObjectBase::Mark(markBits, bitCount))
        return false;
    for (CAnimCurveChannel* channel : channels)
        Sequence_MarkChild(channel);
    return true;
}

void CAnimCurve::DropWeakRefs()
{
    AnimCurveManager::Forget(this);
    WZObjectBase::DropWeakRefs();
}

void CAnimCurve::UpdateChangeStamp()
{
    // Read once, so that each channel is compared with the same starting stamp even if the curve's
    // own rises during the loop.
    const int32_t since = changeStamp;
    for (CAnimCurveChannel* channel : channels)
        RaiseStampFrom(channel, since);
}

void CAnimCurve::SetChannels(std::vector<CAnimCurveChannel*> newChannels)
{
    DeleteDropped(channels, newChannels);
    channels = std::move(newChannels);
    for (CAnimCurveChannel* channel : channels)
        GC_WriteBarrier(this, channel);
}

void CAnimCurve::NoteEdit()
{
    // Called for its effect on the stamp, not its answer; it has to precede MarkChanged, which
    // moves the stamp on.
    IsChangedSince(changeStamp);
    MarkChanged();
}

void CAnimCurve::AppendChannelSamples(
    std::vector<CurveSample>& row, int32_t channel, float xOffset, float xScale, float yScale)
{
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (channel < 0 || static_cast<size_t>(channel) >= channels.size() || channels[channel] == nullptr)
        return;
    // With offset 10, x scale 4 and y scale 3, the sample (0.5, 2) is appended as (12, 6).
    for (const CurveSample& sample : channels[channel]->Samples())
        row.push_back({xScale * sample.x + xOffset, yScale * sample.y});
}
