#pragma once
// Animation curves: a curve (kind 11) is a named list of channels; a channel (kind 12) maps x in
// [0, 1] to a value through its points (kind 13), joined linearly (type 0 and any unknown type),
// by a centripetal Catmull-Rom spline (type 1, "smooth") or by cubic Bezier segments (type 2).
//
// A channel never evaluates its spline directly: it samples it into a cache of (x, y) pairs once after
// a point changed (the points' change stamps tell), with `iterations` samples per smooth segment and
// twice that per Bezier segment, the last point added as it is; evaluation is a bisection search over
// the samples (samples in order of x first try the segment found last) and a linear step between two
// of them, extending the first and last segments. A channel
// whose cache holds fewer than two samples evaluates to its single sample's value, else 0. Points keep
// the order they were given. Scripts see the three classes as structs ("AnimationCurve",
// "AnimationCurveChannel", "CurvePoint"). Main thread only.

#include <string>
#include <vector>

#include "Files/Sequence/Sequence_Base.h"
#include "Files/Sequence/Sequence_Text.h"

constexpr int32_t CURVE_LINEAR = 0;
constexpr int32_t CURVE_SMOOTH = 1;
constexpr int32_t CURVE_BEZIER = 2;

struct CurveSample {
    float x;
    float y;
};

class CCurvePoint : public CSequenceBaseClass {
public:
    CCurvePoint();

    float posx = 0, value = 0;
    float inX = 0, inY = 0;    // the incoming Bezier handle, relative to the point
    float outX = 0, outY = 0;  // the outgoing Bezier handle
};

class CAnimCurveChannel : public CSequenceBaseClass {
public:
    CAnimCurveChannel();
    ~CAnimCurveChannel() override;

    bool Mark(uint32_t* markBits, uint32_t bitCount) override;
    void UpdateChangeStamp() override;

    float Evaluate(float x);
    // The sample cache, rebuilt first when a point changed.
    const std::vector<CurveSample>& Samples();
    // Empty cache, or a point changed since the channel's stamp (asked once per counter value).
    bool NeedsRebuild();
    // Every caller asks for an open curve, clamped x and normalised values.
    void BuildCache();
    // Takes the points as the channel's own (the old ones are deleted while the collector is off).
    void SetPoints(std::vector<CCurvePoint*> newPoints);

    SequenceText name;
    int32_t type = CURVE_LINEAR;
    int32_t iterations = 16;
    std::vector<CCurvePoint*> points;
    std::vector<CurveSample> samples;

private:
    void BuildBezierSamples();
    void BuildSmoothSamples();
    // The index of the first sample of the segment x falls in (two samples or more).
    size_t SegmentAt(float x);

    bool m_samplesInOrder = false;  // by x, none NaN
    size_t m_segment = 0;          // the segment found last
};

class CAnimCurve : public CSequenceBaseClass {
public:
    CAnimCurve();
    ~CAnimCurve() override;

    bool Mark(uint32_t* markBits, uint32_t bitCount) override;
    void DropWeakRefs() override;
    void UpdateChangeStamp() override;

    // Takes the channels as the curve's own (the old ones are deleted while the collector is off).
    void SetChannels(std::vector<CAnimCurveChannel*> newChannels);
    // The stamp brought up to date from the channels, then moved to the counter (a curve's own edit).
    void NoteEdit();
    // The channel's samples appended to a parameter track's row, each x scaled and offset and each y
    // scaled; nothing for a channel the curve does not have.
    void AppendChannelSamples(std::vector<CurveSample>& row, int32_t channel, float xOffset, float xScale, float yScale);

    int32_t id = -1;
    SequenceText name;
    std::vector<CAnimCurveChannel*> channels;
    bool fromGameData = false;
};
