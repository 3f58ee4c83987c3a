// The geometry tests of the built-ins, one table per test.

#include "Files/Collision/Collision_Geometry.h"

#include <gtest/gtest.h>

namespace {

// The exclusive edge comes from s + t < 1: at (5, 5) both are 0.5 and the sum is exactly 1, while
// the edges through the first vertex have s or t equal to 0, which is let in.
TEST(GeometryTest, PointInTriangleExcludesOnlyTheEdgeOppositeTheFirstVertex)
{
    // Triangle (0, 0), (10, 0), (0, 10).
    struct Case {
        // Printed when a case fails, as the loop's single expectation would not tell which row it
        // was.
        const char* what;
        float px, py;
        bool inside;
    };
    const Case cases[] = {
        {"inside", 2, 2, true},
        {"on the edge from the first vertex along x", 5, 0, true},
        {"on the edge from the first vertex along y", 0, 5, true},
        {"on the edge opposite the first vertex", 5, 5, false},
        {"the first vertex", 0, 0, true},
        {"outside", 8, 8, false},
    };
    for (const Case& test : cases)
        EXPECT_EQ(Geometry_PointInTriangle(test.px, test.py, 0, 0, 10, 0, 0, 10), test.inside) << test.what;
}

TEST(GeometryTest, PointInRectangleAndCircleIncludeTheirEdges)
{
    // The point lies on the right edge, x = 10.
    EXPECT_TRUE(Geometry_PointInRectangle(10, 5, 0, 0, 10, 10));
    EXPECT_FALSE(Geometry_PointInRectangle(5, 5, 10, 10, 0, 0)) << "corners are not reordered";
    // The distance of (3, 4) is exactly 5, the radius; moving y to 4.01 makes it about 5.008.
    EXPECT_TRUE(Geometry_PointInCircle(3, 4, 0, 0, 5));
    EXPECT_FALSE(Geometry_PointInCircle(3, 4.01f, 0, 0, 5));
}

TEST(GeometryTest, RectanglesAgainstShapesGiveApartInsideOrOverlapping)
{
    struct Case {
        const char* what;
        // Lambdas without captures convert to this plain pointer, so tests with different
        // parameter lists share one table.
        int (*test)();
        int expected;
    };
    // The rows reach each way out of the three functions. Across the triangle's corner, (1, 1) is
    // the single box corner inside, which gives 2 at once; with the triangle inside the rectangle
    // no corner is inside, and the axis test has to find the overlap. Beyond the circle, the
    // nearest point is 5.1 away, and 26.01 exceeds 25.
    const Case cases[] = {
        {"rectangle wholly inside", [] { return Geometry_RectangleInRectangle(2, 2, 4, 4, 0, 0, 10, 10); }, 1},
        {"rectangle corners reversed", [] { return Geometry_RectangleInRectangle(4, 4, 2, 2, 10, 10, 0, 0); }, 1},
        {"rectangle crossing", [] { return Geometry_RectangleInRectangle(-5, 2, 15, 4, 0, 0, 10, 10); }, 2},
        {"rectangles touching at an edge", [] { return Geometry_RectangleInRectangle(10, 0, 20, 10, 0, 0, 10, 10); },
            2},
        {"rectangles apart", [] { return Geometry_RectangleInRectangle(11, 0, 20, 10, 0, 0, 10, 10); }, 0},
        {"rectangle in triangle", [] { return Geometry_RectangleInTriangle(1, 1, 2, 2, 0, 0, 10, 0, 0, 10); }, 1},
        {"rectangle across a triangle's corner",
            [] { return Geometry_RectangleInTriangle(-1, -1, 1, 1, 0, 0, 10, 0, 0, 10); }, 2},
        {"triangle inside the rectangle",
            [] { return Geometry_RectangleInTriangle(-5, -5, 20, 20, 0, 0, 10, 0, 0, 10); }, 2},
        {"rectangle beyond the triangle's long edge",
            [] { return Geometry_RectangleInTriangle(8, 8, 9, 9, 0, 0, 10, 0, 0, 10); }, 0},
        {"rectangle inside the circle", [] { return Geometry_RectangleInCircle(-1, -1, 1, 1, 0, 0, 5); }, 1},
        {"rectangle touching at the nearest point", [] { return Geometry_RectangleInCircle(5, -1, 8, 1, 0, 0, 5); }, 2},
        {"rectangle beyond the circle", [] { return Geometry_RectangleInCircle(5.1f, -1, 8, 1, 0, 0, 5); }, 0},
    };
    for (const Case& test : cases)
        EXPECT_EQ(test.test(), test.expected) << test.what;
}

}  // namespace
