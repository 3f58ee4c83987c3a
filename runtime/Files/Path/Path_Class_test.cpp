/*
 * Checks CPath without the script layer: sampling by fraction, the points computed for smooth
 * paths, the limits of the setters, the length after edits, and the transforms. Make builds a path
 * through the public setters and Internal reduces its computed points to coordinate pairs. The
 * expected values are worked out by hand from small shapes, mainly EDGE and CORNER. The tests of
 * edits and transforms apply their steps to one path in sequence, so changing a step shifts the
 * numbers expected after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Files/Path/Path_Class.h"

namespace {

struct Point {
    float x, y, speed;
};

// The settings go in before the points, but the order does not matter to the outcome, since each
// call recomputes the whole path.
CPath Make(int32_t kind, bool closed, int32_t precision, const std::vector<Point>& points)
{
    CPath path;
    path.SetKind(kind);
    path.SetClosed(closed);
    path.SetPrecision(precision);
    for (const Point& point : points)
        path.AddPoint(point.x, point.y, point.speed);
    return path;
}

// Leaves out speed and distance, so the comparisons below concern the shape alone, and they are
// exact.
std::vector<std::pair<float, float>> Internal(const CPath& path)
{
    std::vector<std::pair<float, float>> points;
    for (const CPath::InternalPoint& point : path.InternalPoints())
        points.emplace_back(point.x, point.y);
    return points;
}

const std::vector<Point> EDGE = {{0, 0, 100}, {100, 0, 100}};
// A right angle with a different speed at each point, so that mixing up points or failing to blend
// speeds shows in the results.
const std::vector<Point> CORNER = {{0, 0, 100}, {100, 0, 50}, {100, 100, 200}};

TEST(PathTest, SamplingFollowsTheLengthsOfTheInternalPoints)
{
    struct Case {
        const char* name;
        int32_t kind;
        bool closed;
        int32_t precision;
        std::vector<Point> points;
        float fraction;
        Point want;
        float length;
    };
    // In the first case the closed line measures 200, so 0.75 is 150 along: 100 out and 50 back,
    // at x = 50. In the third, 150 of 200 lies halfway down the second side, where the speed is
    // halfway from 50 to 200, so 125.
    const Case cases[] = {
        {"straight closed goes out and back", PATH_STRAIGHT, true, 4, EDGE, 0.75f, {50, 0, 100}, 200},
        {"straight open", PATH_STRAIGHT, false, 4, EDGE, 0.75f, {75, 0, 100}, 100},
        {"speed is interpolated", PATH_STRAIGHT, false, 4, CORNER, 0.75f, {100, 50, 125}, 200},
        {"a fraction past the end clamps", PATH_STRAIGHT, false, 4, CORNER, 7.0f, {100, 100, 200}, 200},
        {"a negative fraction clamps", PATH_STRAIGHT, false, 4, CORNER, -1.0f, {0, 0, 100}, 200},
        {"no points", PATH_STRAIGHT, true, 4, {}, 0.5f, {0, 0, 100}, 0},
        {"one point closed is zero length", PATH_STRAIGHT, true, 4, {{7, 8, 30}}, 0.5f, {7, 8, 30}, 0},
        {"repeated points are zero length", PATH_STRAIGHT, false, 4, {{5, 5, 10}, {5, 5, 90}}, 0.5f, {5, 5, 10}, 0},
        {"smooth open with two points is the line", PATH_SMOOTH, false, 4, EDGE, 0.25f, {25, 0, 100}, 100},
        // Internal (0, 0), (87.5, 12.5), (100, 100): segments of 88.388 and 88.388.
        {"smooth open of precision 1", PATH_SMOOTH, false, 1, CORNER, 0.5f, {87.5f, 12.5f, 75}, 176.7767f},
        {"smooth open of precision 0 joins its ends", PATH_SMOOTH, false, 0, CORNER, 0.5f, {50, 50, 150}, 141.42136f},
    };
    for (const Case& c : cases) {
        // Adds the case's name to a failure message, which would otherwise not show which row
        // failed.
        SCOPED_TRACE(c.name);
        const CPath path = Make(c.kind, c.closed, c.precision, c.points);
        const PathSample sample = path.GetPosition(c.fraction);
        EXPECT_NEAR(sample.x, c.want.x, 1e-3);
        EXPECT_NEAR(sample.y, c.want.y, 1e-3);
        EXPECT_NEAR(sample.speed, c.want.speed, 1e-3);
        EXPECT_NEAR(path.GetLength(), c.length, 1e-3);
    }
}

TEST(PathTest, SmoothPathsSubdivideTheirCorners)
{
    using P = std::vector<std::pair<float, float>>;
    // The middle point comes from the corner (100, 0) between the side midpoints (50, 0) and (100,
    // 50): x = (50 + 200 + 100) / 4 = 87.5, y = 50 / 4 = 12.5.
    EXPECT_EQ(Internal(Make(PATH_SMOOTH, false, 1, CORNER)), (P{{0, 0}, {87.5f, 12.5f}, {100, 100}}));
    EXPECT_EQ(
        Internal(Make(PATH_SMOOTH, true, 1, CORNER)), (P{{87.5f, 12.5f}, {87.5f, 75}, {25, 12.5f}, {87.5f, 12.5f}}));
    EXPECT_EQ(Internal(Make(PATH_SMOOTH, false, 0, CORNER)), (P{{0, 0}, {100, 100}}));
    // No subdivision leaves a closed smooth path without any computed points, while the open one
    // above still keeps its two ends.
    EXPECT_EQ(Internal(Make(PATH_SMOOTH, true, 0, CORNER)), P{});
    // Higher precision adds points between, never past the ends.
    const CPath fine = Make(PATH_SMOOTH, false, 8, CORNER);
    EXPECT_GT(fine.InternalPoints().size(), 3u);
    EXPECT_EQ(Internal(fine).front(), (std::pair<float, float>{0, 0}));
    EXPECT_EQ(Internal(fine).back(), (std::pair<float, float>{100, 100}));
    // A stored precision far above 8 smooths as 8 does: the curve stays bounded.
    CPath stored;
    // The coordinates are so large that the closeness test does not end the subdivision early,
    // which leaves the level limit as the one thing that stops it.
    stored.SetStored(PATH_SMOOTH, false, 2000000000, {{0, 0, 100}, {3e30f, 0, 100}, {3e30f, 3e30f, 100}});
    CPath eight;
    eight.SetStored(PATH_SMOOTH, false, 8, {{0, 0, 100}, {3e30f, 0, 100}, {3e30f, 3e30f, 100}});
    EXPECT_EQ(stored.InternalPoints().size(), eight.InternalPoints().size());
    // The stored value itself is kept; the limit applies when the curve is computed.
    EXPECT_EQ(stored.GetPrecision(), 2000000000);
}

TEST(PathTest, SettersCheckWhatTheyStore)
{
    CPath path = Make(PATH_STRAIGHT, true, 4, EDGE);
    path.SetKind(7);
    EXPECT_EQ(path.GetKind(), PATH_STRAIGHT);
    path.SetPrecision(20);
    EXPECT_EQ(path.GetPrecision(), 8);
    path.SetPrecision(-3);
    EXPECT_EQ(path.GetPrecision(), 0);
    // The path has two points, so index 5 is outside them and yields the default point.
    const PathUserPoint outside = path.GetPoint(5);
    EXPECT_EQ(outside.x, 0.0f);
    EXPECT_EQ(outside.y, 0.0f);
    EXPECT_EQ(outside.speed, 1.0f);
    path.Clear();
    EXPECT_EQ(path.GetNumberOfPoints(), 0);
    EXPECT_EQ(path.GetLength(), 0.0f);
    // Closed flag and precision survive Clear, the precision still being the 0 that -3 was clamped
    // to.
    EXPECT_TRUE(path.GetClosed());
    EXPECT_EQ(path.GetPrecision(), 0);
}

TEST(PathTest, PointEditsKeepTheLengthCurrent)
{
    CPath path = Make(PATH_STRAIGHT, false, 4, EDGE);
    path.InsertPoint(1, 50, 50, 100);
    EXPECT_EQ(path.GetNumberOfPoints(), 3);
    // The new point makes two sides of sqrt(50² + 50²) = 70.71 each.
    EXPECT_NEAR(path.GetLength(), 2 * 70.710678f, 1e-3);
    path.InsertPoint(9, 0, 0, 0);   // past the end: nothing
    path.ChangePoint(-1, 0, 0, 0);  // before the start: nothing
    // Index 3 equals the count, which InsertPoint would accept but DeletePoint ignores.
    path.DeletePoint(3);
    EXPECT_EQ(path.GetNumberOfPoints(), 3);
    path.ChangePoint(1, 50, 0, 100);
    EXPECT_NEAR(path.GetLength(), 100.0f, 1e-4);
    path.DeletePoint(0);
    EXPECT_NEAR(path.GetLength(), 50.0f, 1e-4);
    // Appending the path to itself gives x = 50, 100, 50, 100, three segments of 50 and so a
    // length of 150.
    path.Append(&path);
    EXPECT_EQ(path.GetNumberOfPoints(), 4);
    EXPECT_NEAR(path.GetLength(), 150.0f, 1e-4);
    path.Append(nullptr);
    EXPECT_EQ(path.GetNumberOfPoints(), 4);
}

TEST(PathTest, TransformsWorkAboutTheCentreOfTheBox)
{
    // The box spans 0..40 by 0..10, so its centre is (20, 5). The differing speeds identify the
    // points after the reversal.
    CPath path = Make(PATH_STRAIGHT, false, 4, {{0, 0, 10}, {10, 0, 20}, {20, 5, 30}, {30, 0, 40}, {40, 10, 50}});
    path.Reverse();
    EXPECT_EQ(path.GetPoint(0).x, 40.0f);
    EXPECT_EQ(path.GetPoint(1).speed, 40.0f);
    EXPECT_EQ(path.GetPoint(2).speed, 30.0f);
    EXPECT_EQ(path.GetPoint(4).x, 0.0f);
    path.Mirror();  // centre x 20
    EXPECT_EQ(path.GetPoint(0).x, 0.0f);
    path.Flip();  // centre y 5
    EXPECT_EQ(path.GetPoint(0).y, 0.0f);
    EXPECT_EQ(path.GetPoint(4).y, 10.0f);
    // The last point is at (40, 10) by now: x = 20 + 20 * 2 = 60 and y = 5 + 5 * 0.5 = 7.5.
    path.Rescale(2, 0.5f);
    EXPECT_EQ(path.GetPoint(4).x, 60.0f);
    EXPECT_EQ(path.GetPoint(4).y, 7.5f);
    // The first point was at (-20, 2.5) after the rescale, and the centre moves to (0, 10).
    path.Shift(-20, 5);
    EXPECT_EQ(path.GetPoint(0).x, -40.0f);
    EXPECT_EQ(path.GetPoint(0).y, 7.5f);
    const float length = path.GetLength();
    path.Rotate(90);
    // (u, v) = (-40, -2.5) about the centre (0, 10): x = cos·u + sin·v, y = cos·v - sin·u.
    EXPECT_NEAR(path.GetPoint(0).x, -2.5f, 1e-4);
    EXPECT_NEAR(path.GetPoint(0).y, 50.0f, 1e-4);
    EXPECT_NEAR(path.GetLength(), length, 1e-3);
    // Undoes the turn because the centre, though computed afresh, is the same: a quarter turn
    // swaps the box's sides about its middle.
    path.Rotate(-90);
    EXPECT_NEAR(path.GetPoint(0).x, -40.0f, 1e-4);
    EXPECT_NEAR(path.GetPoint(0).y, 7.5f, 1e-4);
    EXPECT_EQ(path.GetPoint(0).speed, 50.0f);
}

}  // namespace
