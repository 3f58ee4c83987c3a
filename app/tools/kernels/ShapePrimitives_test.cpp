/*
 * Checks the shape functions by comparing vertex lists and counts with values worked out by hand.
 * Most cases use axis-aligned shapes with small whole sizes, so that expected corners can be read
 * off directly. Coordinates usually pass through a rounding helper first, while counts and kinds
 * are compared as they are. The polygon cases also look inside the returned variant to tell a
 * primitive from a fault.
 */
#include "tools/kernels/ShapePrimitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace qor::tools {
namespace {

using Points = std::vector<std::pair<double, double>>;

// The vertices rounded to 1e-9, so that sines of whole angles compare as written.
Points Of(const Primitive& p)
{
    // Adding 0.0 turns a rounded -0 into 0, so a failing comparison does not print a confusing
    // sign.
    Points out;
    for (const Vertex& v : p.vertices)
        out.emplace_back(std::round(v.x * 1e9) / 1e9 + 0.0, std::round(v.y * 1e9) / 1e9 + 0.0);
    return out;
}

TEST(ShapePrimitives, WidthsUpToTheToleranceDrawTheHairline)
{
    // 0.00001 equals the tolerance and must still be a hairline, which pins the comparison as
    // inclusive.
    const std::pair<double, bool> widths[] = {{0, true}, {-1, true}, {0.00001, true}, {0.0001, false}, {4, false}};
    for (const auto& [width, hairline] : widths) {
        EXPECT_EQ(Hairline(width), hairline) << width;
        EXPECT_EQ(LineAdvanced(0, 0, 10, 0, width).kind, hairline ? PRIMITIVE_LINE_STRIP : PRIMITIVE_TRIANGLE_STRIP)
            << width;
    }
}

TEST(ShapePrimitives, ALineBandEndsSquareAtItsEnds)
{
    // The order matters as much as the positions: each end gives its two sides before the next end
    // follows, as a strip requires.
    EXPECT_EQ(Of(LineAdvanced(0, 0, 10, 0, 4)), (Points{{0, -2}, {0, 2}, {10, -2}, {10, 2}}));
    EXPECT_EQ(Of(LineAdvanced(1, 2, 3, 4, 0)), (Points{{1, 2}, {3, 4}}));
}

TEST(ShapePrimitives, ArcsSampleEveryFifteenDegreesAndEndOnTheSweep)
{
    const Primitive quarter = ArcAdvanced(0, 0, 10, 0, 90, 0);
    // Six samples from 0 to 75 plus the end at 90.
    ASSERT_EQ(quarter.vertices.size(), 7u);
    EXPECT_EQ(Of(quarter).front(), (std::pair<double, double>{10, 0}));
    EXPECT_EQ(Of(quarter).back(), (std::pair<double, double>{0, -10}));
    EXPECT_EQ(ArcAdvanced(0, 0, 10, 0, 100, 0).vertices.size(), 8u);
    const Primitive clockwise = ArcAdvanced(0, 0, 10, 0, -90, 0);
    ASSERT_EQ(clockwise.vertices.size(), 7u);
    // The second vertex lies at -15 degrees, where y is 10 * sin(15), about 2.59; a y above 0
    // shows that the step followed the sign of the sweep.
    EXPECT_GT(clockwise.vertices[1].y, 0) << "down the screen first";
    EXPECT_EQ(Of(clockwise).back(), (std::pair<double, double>{0, 10}));
    // At 90 the remaining 0.000005 is under the tolerance, so no sample is taken there and the end
    // vertex alone represents both angles.
    const Primitive sliver = ArcAdvanced(0, 0, 10, 0, 90.000005, 0);
    ASSERT_EQ(sliver.vertices.size(), 7u) << "the loop stops after 75 degrees";
    // The end must be at the exact sweep: x is about -8.7e-7 there, while stopping at 90 would
    // give nearly 0, far outside the 1e-12 allowed.
    EXPECT_NEAR(sliver.vertices.back().x, 10 * std::cos(90.000005 * M_PI / 180), 1e-12);
    const std::pair<double, size_t> counts[] = {{0, 1}, {90, 7}, {100, 8}, {360, 25}};
    for (const auto& [sweep, n] : counts) {
        EXPECT_EQ(ArcAdvanced(0, 0, 1, 0, sweep, 0).vertices.size(), n) << sweep;
        // A band adds an outer and an inner vertex per angle, hence twice the hairline's count,
        // even for a sweep of 0.
        EXPECT_EQ(ArcAdvanced(0, 0, 1, 0, sweep, 2).vertices.size(), 2 * n) << sweep;
    }
    // Unlimited, this sweep would give 1334 loop samples and an end vertex, so the count shows the
    // limit at work.
    EXPECT_EQ(ArcAdvanced(0, 0, 1, 0, 20000, 0).vertices.size(), PRIMITIVE_VERTICES);
}

TEST(ShapePrimitives, RectanglesFilledOutlinedOrBanded)
{
    EXPECT_EQ(Of(RectangleAdvanced(0, 0, 4, 2, false, 0)), (Points{{0, 0}, {4, 0}, {0, 2}, {4, 2}}));
    EXPECT_EQ(Of(RectangleAdvanced(0, 0, 4, 2, true, 0)), (Points{{0, 0}, {4, 0}, {4, 2}, {0, 2}, {0, 0}}));
    // Half the width is 1, so outer corners lie at -1 and 11 and inner ones at 1 and 9.
    const Primitive band = RectangleAdvanced(0, 0, 10, 10, true, 2);
    EXPECT_EQ(band.kind, PRIMITIVE_TRIANGLE_STRIP);
    EXPECT_EQ(
        Of(band), (Points{{-1, -1}, {1, 1}, {11, -1}, {9, 1}, {11, 11}, {9, 9}, {-1, 11}, {1, 9}, {-1, -1}, {1, 1}}));
}

TEST(ShapePrimitives, CirclesAreFansRunsOrBandsOfTwentyFiveAngles)
{
    const Primitive fan = CircleAdvanced(5, 5, 2, false, 0);
    EXPECT_EQ(fan.kind, PRIMITIVE_TRIANGLE_FAN);
    // The centre and 25 rim angles; vertices 1 and 25 are the same point, reached at 360 and at 0
    // degrees.
    ASSERT_EQ(fan.vertices.size(), 26u);
    EXPECT_EQ(Of(fan)[0], (std::pair<double, double>{5, 5}));
    EXPECT_EQ(Of(fan)[1], (std::pair<double, double>{7, 5}));
    EXPECT_EQ(Of(fan)[25], (std::pair<double, double>{7, 5}));
    EXPECT_EQ(CircleAdvanced(5, 5, 2, true, 0).vertices.size(), 25u);
    const Primitive band = CircleAdvanced(0, 0, 2, true, 4);
    ASSERT_EQ(band.vertices.size(), 50u);
    // Vertex 1 is the inner half of the first pair, at 2 - 4 / 2 from the centre.
    EXPECT_EQ(Of(band)[1], (std::pair<double, double>{0, 0})) << "an inner radius of 0";
}

TEST(ShapePrimitives, ACapsuleRunsAroundBothCapsAndClosesOnItsLeftSide)
{
    const Points run = Of(CapsuleAdvanced(0, 0, 10, 0, 1, true, 0));
    // Indexes 0 to 12 are the first cap, 13 to 25 the second, and 26 closes the run; 6 and 19 are
    // the tips of the caps.
    ASSERT_EQ(run.size(), 27u);
    EXPECT_EQ(run[0], (std::pair<double, double>{0, -1}));
    EXPECT_EQ(run[6], (std::pair<double, double>{-1, 0}));
    EXPECT_EQ(run[12], (std::pair<double, double>{0, 1}));
    EXPECT_EQ(run[13], (std::pair<double, double>{10, 1}));
    EXPECT_EQ(run[19], (std::pair<double, double>{11, 0}));
    EXPECT_EQ(run[25], (std::pair<double, double>{10, -1}));
    EXPECT_EQ(run[26], (std::pair<double, double>{0, -1}));
    // A negative radius turns the starting angle by 180 degrees and also flips each sample, so the
    // caps come out unchanged. The closing vertex is built from the flipped offset alone and lands
    // on the other side, which is why it is compared separately.
    const Points negative = Of(CapsuleAdvanced(0, 0, 10, 0, -1, true, 0));
    EXPECT_EQ(std::vector(negative.begin(), negative.end() - 1), std::vector(run.begin(), run.end() - 1));
    EXPECT_EQ(negative.back(), (std::pair<double, double>{0, 1}));
    const Primitive filled = CapsuleAdvanced(0, 0, 10, 0, 1, false, 0);
    EXPECT_EQ(filled.kind, PRIMITIVE_TRIANGLE_FAN);
    // The 27 vertices of the outline with the centre of the axis in front.
    ASSERT_EQ(filled.vertices.size(), 28u);
    EXPECT_EQ(Of(filled)[0], (std::pair<double, double>{5, 0}));
    // Both caps and the closing pair, doubled: 2 * (13 + 13 + 1).
    EXPECT_EQ(CapsuleAdvanced(0, 0, 10, 0, 1, true, 0.5).vertices.size(), 54u);
}

TEST(ShapePrimitives, ASquareBandJoinsItsShiftedEdges)
{
    const double square[] = {0, 0, 10, 0, 10, 10, 0, 10};
    const auto drawn = PolygonAdvanced(square, true, 2);
    ASSERT_TRUE(std::holds_alternative<Primitive>(drawn));
    // The band starts at the second corner, where the first two edges meet, and its fifth pair
    // repeats the first.
    EXPECT_EQ(Of(std::get<Primitive>(drawn)),
        (Points{{11, -1}, {9, 1}, {11, 11}, {9, 9}, {-1, 11}, {1, 9}, {-1, -1}, {1, 1}, {11, -1}, {9, 1}}));
    const auto fan = PolygonAdvanced(square, false, 0);
    // The fan has no closing vertex, whereas the hairline below returns to its first point.
    EXPECT_EQ(Of(std::get<Primitive>(fan)), (Points{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    const auto run = PolygonAdvanced(square, true, 0);
    EXPECT_EQ(Of(std::get<Primitive>(run)), (Points{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}));
}

TEST(ShapePrimitives, PolygonReadsTheLanguageRefuses)
{
    const auto empty = PolygonAdvanced({}, true, 0);
    ASSERT_TRUE(std::holds_alternative<PolygonFault>(empty));
    const PolygonFault& hairline = std::get<PolygonFault>(empty);
    // The fault arises at the closing vertex, after the run was started.
    EXPECT_TRUE(hairline.begun);
    EXPECT_EQ(std::get<OutOfBounds>(hairline.error).index, 0);
    EXPECT_EQ(std::get<OutOfBounds>(hairline.error).size, 0);

    const auto emptyBand = PolygonAdvanced({}, true, 2);
    ASSERT_TRUE(std::holds_alternative<PolygonFault>(emptyBand));
    EXPECT_TRUE(std::holds_alternative<ModByZero>(std::get<PolygonFault>(emptyBand).error));

    // Two whole points and a lone x: the band's second edge looks for the y at index 5 and fails
    // while edges are still being measured, so nothing has begun.
    const double odd[] = {0, 0, 10, 0, 10};
    const auto oddBand = PolygonAdvanced(odd, true, 2);
    ASSERT_TRUE(std::holds_alternative<PolygonFault>(oddBand));
    const PolygonFault& fault = std::get<PolygonFault>(oddBand);
    EXPECT_FALSE(fault.begun);
    EXPECT_EQ(std::get<OutOfBounds>(fault.error).index, 5);
    EXPECT_EQ(std::get<OutOfBounds>(fault.error).size, 5);
    EXPECT_EQ(std::get<Primitive>(PolygonAdvanced(odd, false, 0)).vertices.size(), 2u) << "the last entry ignored";

    // 1200 points exceed the limit, so the fan must be cut off without a fault.
    std::vector<double> many;
    for (int k = 0; k < 1200; ++k)
        many.insert(many.end(), {double(k), double(k % 7)});
    EXPECT_EQ(std::get<Primitive>(PolygonAdvanced(many, false, 0)).vertices.size(), PRIMITIVE_VERTICES);
}

}  // namespace
}  // namespace qor::tools
