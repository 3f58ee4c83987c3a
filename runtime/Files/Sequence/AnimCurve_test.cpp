// Curve evaluation worked from the three sampling rules, the cache's rebuild rule, and the curve,
// channel and point properties.

#include "Files/Sequence/AnimCurve.h"

#include <gtest/gtest.h>

#include "Files/Sequence/Sequence_test.h"
#include "Files/Value/ErrorRecorder_test.h"

namespace {

using sequence_test::ArrayOf;
using sequence_test::Get;
using sequence_test::ObjectValue;
using sequence_test::Objects;
using sequence_test::Set;

// Tests how channels evaluate, when their samples are rebuilt, how change stamps advance and what
// the script properties accept. Channel() turns short lists of points into real channels, with
// handles of zero unless a case gives them. Expected values are written out as numbers, except in
// the test of the remembered segment, which compares each answer with a plain bisection over the
// same samples. The stamps come from one global counter, so tests compare them with values read
// during the test and not with fixed numbers.
struct Point {
    float posx, value, inX = 0, inY = 0, outX = 0, outY = 0;
};

// Writes the fields directly and not through the script setters, so a test starts with a channel
// whose samples are first built when it is evaluated.
CAnimCurveChannel* Channel(int32_t type, std::vector<Point> points, int32_t iterations = 16)
{
    auto* channel = new CAnimCurveChannel();
    channel->type = type;
    channel->iterations = iterations;
    for (const Point& p : points) {
        auto* point = new CCurvePoint();
        point->posx = p.posx;
        point->value = p.value;
        point->inX = p.inX;
        point->inY = p.inY;
        point->outX = p.outX;
        point->outY = p.outY;
        // Held by the channel at once, so a collection between two points keeps the first.
        channel->points.push_back(point);
        // The push stores a bare pointer, so the collector has to be told that the channel now
        // refers to the point.
        GC_WriteBarrier(channel, point);
    }
    return channel;
}

TEST(AnimCurveTest, ChannelsEvaluateAsTheirInterpolationSamplesThem)
{
    struct Case {
        const char* name;
        int32_t type;
        std::vector<Point> points;
        int32_t iterations;
        float x;
        float value;
    };
    // A peak of 10 at x 0.5. Straight lines give 5 at both 0.25 and 0.75, halfway up and halfway
    // down.
    const std::vector<Point> hill = {{0, 0}, {0.5f, 10}, {1, 0}};
    // An ease: the first point leaves flat, the second arrives flat.
    const std::vector<Point> ease = {{0, 0, 0, 0, 0.5f, 0}, {1, 1, -0.5f, 0, 0, 0}};
    // Two groups can be checked by hand. The extended segments run from 4 at 0.25 to 8 at 0.75, a
    // slope of 8, which gives 4 - 2 = 2 at x 0 and 8 + 2 = 10 at x 1. The ease has control x's 0,
    // 0.5, 0.5, 1 and control y's 0, 0, 1, 1, so t = 1/4 lands on x 0.296875 and y 0.15625.
    const Case cases[] = {
        {"linear, between two points", CURVE_LINEAR, {{0, 0}, {1, 10}}, 16, 0.5f, 5},
        {"linear, x above 1 is clamped", CURVE_LINEAR, {{0, 0}, {1, 10}}, 16, 2, 10},
        {"linear, x below 0 is clamped", CURVE_LINEAR, {{0, 0}, {1, 10}}, 16, -1, 0},
        {"linear, rising then falling", CURVE_LINEAR, hill, 16, 0.25f, 5},
        {"linear, the falling half", CURVE_LINEAR, hill, 16, 0.75f, 5},
        {"linear, the first segment extended", CURVE_LINEAR, {{0.25f, 4}, {0.75f, 8}}, 16, 0, 2},
        {"linear, the last segment extended", CURVE_LINEAR, {{0.25f, 4}, {0.75f, 8}}, 16, 1, 10},
        {"an unknown type is linear", 7, {{0, 0}, {1, 10}}, 16, 0.3f, 3},
        {"linear, a single point", CURVE_LINEAR, {{0.3f, 7}}, 16, 0.9f, 7},
        {"linear, no points", CURVE_LINEAR, {}, 16, 0.5f, 0},
        {"Bezier, zero handles lie on the chord", CURVE_BEZIER, {{0, 0}, {1, 1}}, 16, 0.3f, 0.3f},
        {"Bezier, the ease at its middle", CURVE_BEZIER, ease, 16, 0.5f, 0.5f},
        {"Bezier, the ease at t = 1/4", CURVE_BEZIER, ease, 16, 0.296875f, 0.15625f},
        {"Bezier, the start", CURVE_BEZIER, ease, 16, 0, 0},
        {"Bezier, the end", CURVE_BEZIER, ease, 16, 1, 1},
        {"Bezier, a single point has no samples", CURVE_BEZIER, {{0.5f, 3}}, 16, 0.5f, 0},
        {"smooth, the start", CURVE_SMOOTH, hill, 4, 0, 0},
        {"smooth, between samples", CURVE_SMOOTH, hill, 4, 0.1f, 2.7007369f},
        {"smooth, on the rise", CURVE_SMOOTH, hill, 4, 0.25f, 6.3055233f},
        {"smooth, the middle point", CURVE_SMOOTH, hill, 4, 0.5f, 10},
        {"smooth, past the middle", CURVE_SMOOTH, hill, 4, 0.6f, 8.9604719f},
        {"smooth, the end", CURVE_SMOOTH, hill, 4, 1, 0},
        {"smooth, negative values keep their offset", CURVE_SMOOTH, {{0, -10}, {0.5f, -8}, {1, -5}}, 16, 0.3f,
            -8.8633282f},
        {"smooth, negative values end on the last point", CURVE_SMOOTH, {{0, -10}, {0.5f, -8}, {1, -5}}, 16, 1, -5},
        {"smooth, two points", CURVE_SMOOTH, {{0, 0}, {1, 1}}, 16, 0.2f, 0.2f},
        {"smooth, a single point has no samples", CURVE_SMOOTH, {{0.5f, 3}}, 16, 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAnimCurveChannel* channel = Channel(c.type, c.points, c.iterations);
        // The tolerance covers float rounding and the expected values that are cut to a few
        // decimals.
        EXPECT_NEAR(channel->Evaluate(c.x), c.value, 1e-4);
    }
}

TEST(AnimCurveTest, SamplesPerSegmentAndTheCacheRebuildsOncePerChange)
{
    CAnimCurveChannel* bezier = Channel(CURVE_BEZIER, {{0, 0}, {1, 1}});
    bezier->Evaluate(0);
    // Sixteen iterations give a Bezier segment 2 * 16 steps, hence 33 samples with number 16 in
    // the middle.
    ASSERT_EQ(bezier->samples.size(), 33u);
    EXPECT_FLOAT_EQ(bezier->samples[16].x, 0.5f);
    EXPECT_FLOAT_EQ(bezier->samples[16].y, 0.5f);
    CAnimCurveChannel* smooth = Channel(CURVE_SMOOTH, {{0, 0}, {1, 1}});
    smooth->Evaluate(0);
    // A smooth segment takes one step per iteration, so 16 steps and 17 samples.
    ASSERT_EQ(smooth->samples.size(), 17u);
    EXPECT_FLOAT_EQ(smooth->samples.front().x, 0);
    EXPECT_FLOAT_EQ(smooth->samples.back().y, 1);

    // The last point lies at x 10, far past the range x is clamped to, so x 0.5 is a twentieth of
    // the way along: 1 + 0.05 * 4 = 1.2. Once the end value is 15, the same x gives 1 + 0.05 * 14
    // = 1.7.
    CAnimCurveChannel* linear = Channel(CURVE_LINEAR, {{0, 1}, {10, 5}});
    auto* curve = new CAnimCurve();
    curve->SetChannels({linear});
    EXPECT_FLOAT_EQ(linear->Evaluate(0.5f), 1.2f);
    // The answer is dropped on purpose. Asking once lets the curve take in what its channel has
    // already changed, so the stamp read next is a settled one.
    curve->IsChangedSince(curve->changeStamp);
    const int32_t curveStamp = curve->changeStamp;
    EXPECT_FALSE(curve->IsChangedSince(curveStamp));
    EXPECT_FALSE(linear->NeedsRebuild());
    Set(linear->points[1], "value", RValue(15.0));
    EXPECT_TRUE(curve->IsChangedSince(curveStamp)) << "a point's change reaches the curve through its channel";
    // Evaluate has not run since the point was changed, so the new sample must already be there
    // from the calls above.
    ASSERT_EQ(linear->samples.size(), 2u);
    EXPECT_FLOAT_EQ(linear->samples[1].y, 15);
    EXPECT_FALSE(linear->NeedsRebuild()) << "rebuilt once for this counter value";
    EXPECT_FLOAT_EQ(linear->Evaluate(0.5f), 1.7f);
}

// The bisection over the samples, as a channel that remembers no segment evaluates.
float BisectSamples(const std::vector<CurveSample>& samples, float x)
{
    // Needs at least two samples, because the end reads samples[mid + 1]. The loop stops when lo
    // and hi are neighbours. For x 0.3 over 0, 0.25, 0.5, 0.75, 1 it probes 2, then 1, and stops
    // on the segment from 0.25 to 0.5.
    size_t lo = 0, hi = samples.size() - 1, mid = hi / 2;
    while (mid != lo) {
        (samples[mid].x <= x ? lo : hi) = mid;
        mid = (lo + hi) / 2;
    }
    const CurveSample &a = samples[mid], &b = samples[mid + 1];
    // Two samples at one x would divide by zero, so the first one's value is taken. An x outside
    // the samples extends the line of the segment found.
    return a.x == b.x ? a.y : (x - a.x) / (b.x - a.x) * (b.y - a.y) + a.y;
}

// Whatever order x comes in (forwards, backwards, jumping, on sample x's and repeated x's), a channel
// answers as the bisection does, for samples in order of x and for points given out of order.
TEST(AnimCurveTest, TheRememberedSegmentNeverChangesAnAnswer)
{
    struct Case {
        const char* name;
        int32_t type;
        std::vector<Point> points;
    };
    // When the x's are out of order, several segments can span one x and the probes decide which
    // is used. For x 0.5 in the second case the bisection picks 0.2 to 0.6, although 0 to 0.8
    // spans it too. With two points at 0.5 it settles on the later one, so x 0.5 answers 8.
    const Case cases[] = {
        {"linear", CURVE_LINEAR, {{0, 0}, {0.25f, 4}, {0.5f, 1}, {0.75f, 9}, {1, 2}}},
        {"linear, points out of order", CURVE_LINEAR, {{0, 0}, {0.8f, 4}, {0.2f, 1}, {0.6f, 9}, {1, 2}}},
        {"linear, two points at one x", CURVE_LINEAR, {{0, 0}, {0.5f, 4}, {0.5f, 8}, {1, 2}}},
        {"smooth", CURVE_SMOOTH, {{0, 0}, {0.3f, 5}, {0.6f, 1}, {1, 3}}},
        {"bezier with handles that loop back", CURVE_BEZIER, {{0, 0, 0, 0, 0.9f, 2}, {0.5f, 1, 0.4f, 0, 0, 0}, {1, 0}}},
    };
    std::vector<float> xs;
    for (int i = 0; i <= 100; ++i)
        xs.push_back(static_cast<float>(i) / 100);
    for (int i = 100; i >= 0; --i)
        xs.push_back(static_cast<float>(i) / 100);
    // Jumps both ways and repeats 0.5, so the remembered segment is at times far off and at times
    // already right.
    for (const float x : {0.9f, 0.1f, 0.5f, 0.5f, 0.25f, 0.75f, 0.0f, 1.0f, 0.6f, 0.2f, 0.8f})
        xs.push_back(x);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAnimCurveChannel* channel = Channel(c.type, c.points, 4);
        channel->Evaluate(0);
        // Copied after the first Evaluate has built the samples, so the reference stays fixed
        // whatever later calls do to the channel.
        const std::vector<CurveSample> samples = channel->samples;
        // Compared for exact equality, as the same segment and the same float arithmetic must give
        // the same number. A tolerance could hide a neighbouring segment being used.
        for (const float x : xs)
            EXPECT_EQ(channel->Evaluate(x), BisectSamples(samples, x)) << "x = " << x;
    }
}

TEST(AnimCurveTest, StampsCountFromTheCounter)
{
    // A new object takes the counter's value and then moves it on. From 100, the first point gets
    // 100, the second 101, and marking the first again gives it 102.
    const int32_t counter = g_SequenceChangeCounter;
    auto* first = new CCurvePoint();
    auto* second = new CCurvePoint();
    EXPECT_EQ(first->changeStamp, counter);
    EXPECT_EQ(second->changeStamp, counter + 1);
    EXPECT_TRUE(first->IsChangedSince(counter - 1));
    // The comparison is strict: an object stamped 100 has changed since 99, but not since 100.
    EXPECT_FALSE(first->IsChangedSince(counter));
    first->MarkChanged();
    EXPECT_EQ(first->changeStamp, counter + 2);
}

class AnimCurvePropertyTest : public ErrorRecorder {
protected:
    // Answers an empty text when nothing was reported, so that a missing error fails the
    // comparison and back() is not called on an empty list.
    static std::string LastError() { return Reports().empty() ? std::string() : Reports().back(); }
};

TEST_F(AnimCurvePropertyTest, ListsAreCheckedBeforeAnythingChanges)
{
    CAnimCurveChannel* channel = Channel(CURVE_LINEAR, {{0, 0}, {1, 1}});
    const std::vector<WZObjectBase*> before(channel->points.begin(), channel->points.end());
    // Two good points come before the bad entry, so this would catch a setter that stores entries
    // while it is still checking them.
    Set(channel, "points", ArrayOf({ObjectValue(new CCurvePoint()), ObjectValue(new CCurvePoint()), RValue(4.0)}));
    EXPECT_EQ(LastError(), "Entry 2 in array passed to points property is not a point");
    EXPECT_EQ(Objects(Get(channel, "points")), before);
    // The last argument is the index. It is refused before the value is looked at, so the report
    // is about the index and not about 1.0 being no array.
    Set(channel, "points", RValue(1.0), 0);
    EXPECT_EQ(LastError(), "Can't currently set an individual element of the points property");
    Get(channel, "points", 5);
    EXPECT_EQ(LastError(), "Trying to access entry 5 in an array with 2 elements");
    // The type is a single number, so even index 0 is refused, whereas a list would answer its
    // first entry.
    Get(channel, "type", 0);
    EXPECT_EQ(LastError(), "trying to index a property which is not an array");

    auto* curve = new CAnimCurve();
    Set(curve, "channels", ArrayOf({ObjectValue(channel), ObjectValue(new CCurvePoint())}));
    EXPECT_EQ(LastError(), "Entry 1 in array passed to channels property is not an animation curve channel");
    EXPECT_TRUE(curve->channels.empty());
    Set(curve, "channels", ArrayOf({ObjectValue(channel)}));
    ASSERT_EQ(curve->channels.size(), 1u);
    Set(channel, "type", RValue(2.0));
    EXPECT_TRUE(channel->samples.empty()) << "a new type empties the cache";
    EXPECT_EQ(sequence_test::Real(Get(channel, "type")), 2);
}

}  // namespace
