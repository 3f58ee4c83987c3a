// The monitor side of the mouse, the remembered window position and the interface-resize zoom.

#include "shell/kernels/Window.h"

#include <gtest/gtest.h>

namespace {

using namespace qor::shell;

TEST(MonitorSide, StrictlyBeforeOrPastTheMainDisplay)
{
    const struct {
        double mouse;
        // Both comparisons are strict, so 0 and 1920 still count as over the display.
        int side;
    } cases[] = {{-1, -1}, {0, 0}, {1919, 0}, {1920, 0}, {1921, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(MonitorSide(c.mouse, 1920), c.side) << c.mouse;
}

TEST(RememberedPosition, OneDisplayTowardsTheMouse)
{
    // The centre is 560 + 400 = 960, one display left is -960, and less the half width that is
    // -1360. The next row gives the same result because the size cancels out.
    EXPECT_EQ(RememberedPosition(560, 800, -1, 1920), -1360);
    EXPECT_EQ(RememberedPosition(560, 1280, -1, 1920), -1360);
    EXPECT_EQ(RememberedPosition(90, 720, 0, 1080), 90);
    EXPECT_EQ(RememberedPosition(90, 720, 1, 1080), 1170);
    // Only a side of -1 or 1 moves it.
    EXPECT_EQ(RememberedPosition(90, 720, 2, 1080), 90);
    // The side is a double compared for equality, so 0.5 matches neither direction.
    EXPECT_EQ(RememberedPosition(90, 720, 0.5, 1080), 90);
}

TEST(ResizeZoom, TheSmallerSideRoundedUpWithinOneAndTheLargestFit)
{
    // The interface is 640 x 360 in each row. The corner's ratio of 0 is raised to 1, while 4000,
    // 4000 asks for 6.25 * 3, rounded up to 19, and is cut to 3.
    const struct {
        const char* name;
        double x, y;
        double zoom;
        double zoommax;
        double scale;
    } cases[] = {
        {"half the width, full height", 320, 360, 3, 3, 2},
        {"the corner", 0, 0, 3, 3, 1},
        {"the whole surface", 640, 360, 3, 3, 3},
        {"far outside the window", 4000, 4000, 3, 3, 3},
        {"outside on a larger display", 1280, 720, 2, 4, 4},
        {"left of the window", -50, 100, 3, 3, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResizeZoom(c.x, c.y, 640, 360, c.zoom, c.zoommax), c.scale) << c.name;
}

}  // namespace
