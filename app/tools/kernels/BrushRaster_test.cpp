#include "tools/kernels/BrushRaster.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace qor::tools {
namespace {

using Pixels = std::set<std::pair<int, int>>;

constexpr int SIDE = 12;
constexpr int GREY = 0x3264B4;

// A surface's camera as the runtime sets it: looking at the middle, y pointing down, rows turned over.
Placement SurfacePlacement()
{
    constexpr float H = SIDE / 2.0f, S = 2.0f / SIDE;
    Placement placement;
    placement.world = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    placement.view = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, -H, H, 0, 1};
    placement.projection = {S, 0, 0, 0, 0, S, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    return placement;
}

Pixels Lit(double x0, double y0, double x1, double y1, double size)
{
    BrushPicture picture(SIDE, SIDE);
    RasteriseBrush(picture, x0, y0, x1, y1, size, GREY, 24, SurfacePlacement());
    Pixels lit;
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x) {
            const uint8_t* p = &picture.pixels[size_t(y * SIDE + x) * 4];
            if (p[3] != 0) {
                EXPECT_EQ(p[0], 0xB4);
                EXPECT_EQ(p[1], 0x64);
                EXPECT_EQ(p[2], 0x32);
                EXPECT_EQ(p[3], 0xFF);
                lit.insert({x, y});
            }
        }
    return lit;
}

Pixels Row(int x0, int x1, int y)
{
    Pixels run;
    for (int x = x0; x <= x1; ++x)
        run.insert({x, y});
    return run;
}

TEST(BrushRaster, ShapesCoverThePixelsOfTheRasterisationRules)
{
    const struct {
        const char* name;
        double x0, y0, x1, y1, size;
        Pixels expected;
    } cases[] = {
        // The square around the point moved by the offset has its left and top edges on the centres
        // of the pixel itself: that one only.
        {"a point", 3, 4, 3, 4, 1, {{3, 4}}},
        {"a point in the last pixel", 11, 11, 11, 11, 1, {{11, 11}}},
        {"a point off the picture", -1, 5, -1, 5, 1, {}},
        // Along the border between rows 2 and 3, nudged up into row 2; it crosses the diamonds of
        // the pixels whose centres lie between its moved ends.
        {"a horizontal line", 1, 2, 5, 2, 1, Row(2, 5, 2)},
        {"the same line drawn back", 5, 2, 1, 2, 1, Row(2, 5, 2)},
        // A disc of radius 1 holds the four centres around its middle, no more.
        {"a disc of size 2", 4, 4, 4, 4, 2, {{4, 4}, {5, 4}, {4, 5}, {5, 5}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Lit(c.x0, c.y0, c.x1, c.y1, c.size), c.expected) << c.name;
}

TEST(BrushRaster, AStrokeOverTheEdgesDrawsOnlyInsideThePicture)
{
    const Pixels lit = Lit(-20, -20, 30, 30, 32);
    EXPECT_EQ(lit.size(), size_t(SIDE * SIDE));
}

}  // namespace
}  // namespace qor::tools
