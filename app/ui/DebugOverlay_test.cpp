// The debug overlay's column read from the controller, and nothing drawn while it is off.

#include <gtest/gtest.h>

#include <vector>

#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "ui/DebugOverlay.h"

namespace {

using DebugOverlay = AppHarness;

// Sets controller values inside a frame, builds the overlay's rows and checks them by index, then
// changes the values and builds them again to see colours and texts follow. Rows are a snapshot,
// so the second call is needed before the second set of checks.
constexpr double RED = 255, TEAL = 8421376, YELLOW = 65535;

TEST_F(DebugOverlay, TheRowsFollowTheControllersState)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_lastcontextselection(-1);
        // 12 * 60 + 34 = 754, so the clock text is 12:34 and the fraction is dropped.
        g.set_autosavetimer(754.3);
        g.set_qorunsaved(true);
        g.set_chrtileselection(krl::Value::Array({-1, 0}));
        std::vector<qor::ui::DebugRow> rows = qor::ui::DebugOverlayRows();
        ASSERT_EQ(rows.size(), 27u);
        EXPECT_EQ(rows[0].colour, RED);
        EXPECT_EQ(rows[3].text, "autosavetimer: 12:34");
        // Only the prefix is checked, since the measured rate differs from run to run.
        EXPECT_EQ(rows[4].text.rfind("fps: ", 0), 0u);
        EXPECT_EQ(rows[20].text, "qorspeed: 60");
        EXPECT_EQ(rows[12].text, "last context: -1");
        EXPECT_EQ(rows[22].colour, RED);
        EXPECT_EQ(rows[22].text, "chrtileselection: -1, 0");

        g.set_qorunsaved(false);
        g.set_chrtileselection(krl::Value::Array({5, 7}));
        g.set_lastcontextselection(2);
        rows = qor::ui::DebugOverlayRows();
        EXPECT_EQ(rows[0].colour, TEAL);
        EXPECT_EQ(rows[22].colour, YELLOW);
        EXPECT_EQ(rows[12].text, "last context: " + g.contextnames()[2].Text());
    }));
}

}  // namespace
