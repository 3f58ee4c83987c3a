// The shape primitive library's binding: its seven names are scripts, and each function draws on the
// current target (a filled rectangle read back); the vertices are the kernel's tests.

#include <gtest/gtest.h>

#include <vector>

#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"

KRL_DECLARE_SCRIPT(draw_line_advanced);
KRL_DECLARE_SCRIPT(draw_arc_advanced);
KRL_DECLARE_SCRIPT(draw_rectangle_advanced);
KRL_DECLARE_SCRIPT(draw_circle_advanced);
KRL_DECLARE_SCRIPT(draw_capsule_advanced);
KRL_DECLARE_SCRIPT(draw_polygon_advanced);

namespace {

using DrawShapes = AppHarness;

TEST_F(DrawShapes, TheLibrarysNamesAreBoundAndItsFunctionsDraw)
{
    SetDrawn(true);
    ExpectCleanRun(Run([](int frame) {
        if (frame < 3)
            return true;
        for (const char* name : {"DrawShapes", "draw_line_advanced", "draw_arc_advanced", "draw_rectangle_advanced",
                 "draw_circle_advanced", "draw_capsule_advanced", "draw_polygon_advanced"})
            EXPECT_GE(krl::asset_get_index(name).Real(), 0) << name;
        const std::vector<uint8_t> bytes = AppHarness::DrawnBytes(16, 16, [] {
            const double white = krl::make_color_rgb(255, 255, 255).Real();
            krl::CallScript(draw_rectangle_advanced, 2, 3, 6, 9, white);
            krl::CallScript(draw_line_advanced, 0, 0, 10, 0, 4, white);
            krl::CallScript(draw_arc_advanced, 8, 8, 4, 0, 90, 0, white);
            krl::CallScript(draw_circle_advanced, 8, 8, 3, white, true, 1);
            krl::CallScript(draw_capsule_advanced, 2, 12, 10, 12, 2, white, false);
            krl::Value points = krl::Value::Array();
            for (int at = 0; at < 6; ++at)
                points.SetAt(at, std::vector<double>{1, 1, 5, 1, 3, 4}[size_t(at)]);
            krl::CallScript(draw_polygon_advanced, points, white, true, 1);
        });
        EXPECT_EQ(bytes[(size_t(5) * 16 + 4) * 4 + 3], 255) << "inside the filled rectangle";
        EXPECT_EQ(bytes[(size_t(15) * 16 + 15) * 4 + 3], 0) << "outside every shape";
        return false;
    }));
}

}  // namespace
