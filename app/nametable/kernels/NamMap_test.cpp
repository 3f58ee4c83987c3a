// The mini-map's steps at the default scale: a 256 x 240 hit area, the preview's scroll limit 256 x 240.

#include "nametable/kernels/NamMap.h"
#include "shell/kernels/DrawTargets.h"

#include <gtest/gtest.h>

namespace {

using namespace qor::nametable;

// The rectangle keeps its default 128 x 120, so at zoom 1 a drag puts its corner 64 left of and 60
// above the pointer before clamping.
MapInput At(double x, double y, double zoom, bool pressed, bool held)
{
    MapInput in;
    in.mouseX = x;
    in.mouseY = y;
    in.areaW = 256;
    in.areaH = 240;
    in.zoom = zoom;
    in.scrollMaxX = 256;
    in.scrollMaxY = 240;
    in.pressed = pressed;
    in.held = held;
    return in;
}

// At zoom 4 the pointer at 250 gives 250 - 16 = 234, which stops at 256 x 0.875 = 224. The scroll
// is taken from the unclamped 234, so 468 stops at its own limit of 256. Vertically 100 - 15 = 85
// and 170 are within their limits and stay.
TEST(MapStep, DragsClampsAndClaims)
{
    // Both a starting state and an expected one: a drag to (10, 10) clamps back to it, and a
    // pointer on the edge line leaves it unchanged.
    const MapState claimed{0, 0, 0, 0, qor::drawn::NAMETABLE_MAP};
    const struct {
        const char* name;
        MapState before;
        MapInput input;
        MapState after;
    } cases[] = {
        {"held at (200, 100)", claimed, At(200, 100, 1, false, true), {128, 40, 256, 80, qor::drawn::NAMETABLE_MAP}},
        {"held at (10, 10)", {50, 50, 100, 100, qor::drawn::NAMETABLE_MAP}, At(10, 10, 1, false, true), claimed},
        {"zoom 4 to the right", claimed, At(250, 100, 4, false, true), {224, 85, 256, 170, qor::drawn::NAMETABLE_MAP}},
        {"first press only claims", {}, At(200, 100, 1, true, true), {0, 0, 0, 0, qor::drawn::NAMETABLE_MAP}},
        {"press elsewhere first", {20, 20, 40, 40, 1}, At(200, 100, 1, false, true), {20, 20, 40, 40, 1}},
        {"on the edge line", claimed, At(0, 100, 1, true, true), claimed},
        {"released", {20, 20, 40, 40, qor::drawn::NAMETABLE_MAP}, At(200, 100, 1, false, false),
            {20, 20, 40, 40, qor::drawn::NAMETABLE_MAP}},
        {"outside, clamps still run", {300, -5, 400, -9, 1}, At(300, 300, 1, false, true), {128, 0, 256, 0, 1}},
    };
    for (const auto& c : cases) {
        const MapState s = MapStep(c.before, c.input);
        EXPECT_EQ(s.rectX, c.after.rectX) << c.name;
        EXPECT_EQ(s.rectY, c.after.rectY) << c.name;
        EXPECT_EQ(s.scrollX, c.after.scrollX) << c.name;
        EXPECT_EQ(s.scrollY, c.after.scrollY) << c.name;
        EXPECT_EQ(s.drawWhere, c.after.drawWhere) << c.name;
    }
}

// At zoom 4 the rectangle is 32 x 30 and the outline ends at 31.5 and 29.5, 2 / 4 = 0.5 short on
// each axis.
TEST(OutlineOf, TwoOverTheZoomSmallerThanTheRectangle)
{
    const MapOutline one = OutlineOf(128, 40, 1);
    EXPECT_EQ(one.x2, 254);
    EXPECT_EQ(one.y2, 158);
    const MapOutline four = OutlineOf(0, 0, 4);
    EXPECT_EQ(four.x2, 31.5);
    EXPECT_EQ(four.y2, 29.5);
}

}  // namespace
