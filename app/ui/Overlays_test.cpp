// The controller's overlays wired to its state: the toolbar tooltips' table, the on-screen log's
// queue and timer, and the bound on the queue.

#include <gtest/gtest.h>

#include <string>

#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "ui/Ui.h"
#include "ui/kernels/LogTimer.h"

namespace {

using Overlays = AppHarness;

// One slot per tool index, 0 to 25; a slot without a tooltip holds -1, which in this table is 17
// alone.
TEST_F(Overlays, TheToolTooltipsHaveOneEntryATool)
{
    ExpectCleanRun(RunInFrame([] {
        const krl::Value table = g.toolstooltips();
        ASSERT_EQ(table.ArrayLength(), 26);
        EXPECT_EQ(table[17].Real(), -1);
        // rfind from position 0 can match only at the start, so this is a starts-with check.
        EXPECT_EQ(table[0].Text().rfind("NEW PROJECT (CTRL+N)#\r\n", 0), 0u);
        EXPECT_EQ(table[25].Text().rfind("ROTATE LEFT (CONTROL LEFT ARROW)#\r\n", 0), 0u);
        for (int tool = 0; tool < 26; ++tool)
            if (tool != 17) {
                EXPECT_NE(table[tool].Text().find('#'), std::string::npos) << tool;
            }
    }));
}

// The timer starts one step short of 4000000. With softdelta 1 the first draw lands on 4000000 and
// keeps both messages; the second goes past it, deletes the front entry and puts the timer back to
// 0 for "second".
TEST_F(Overlays, TheLogShowsTheOldestMessageAndRemovesItPastItsTime)
{
    ExpectCleanRun(RunInFrame([] {
        const krl::Value queue = krl::ds_list_create();
        krl::ds_list_add(queue, "first");
        krl::ds_list_add(queue, "second");
        g.set_logmsgs(queue.Real());
        g.set_logmsgtime(4);
        g.set_softdelta(1);
        g.set_logtimer(3999999);
        krl::CallScript(DrawLog);
        EXPECT_EQ(g.logtimer(), 4000000);  // exactly at its time: still shown
        EXPECT_EQ(krl::ds_list_size(queue).Real(), 2);
        krl::CallScript(DrawLog);
        EXPECT_EQ(g.logtimer(), 0);
        ASSERT_EQ(krl::ds_list_size(queue).Real(), 1);
        EXPECT_EQ(krl::ds_list_find_value(queue, 0).Text(), "second");
        EXPECT_EQ(krl::draw_get_alpha().Real(), 1);

        // With an empty queue DrawLog leaves the timer alone but still restores alpha to 1, since
        // that call stands after its if block.
        krl::ds_list_clear(queue);
        g.set_logtimer(123);
        krl::draw_set_alpha(0.5);
        krl::CallScript(DrawLog);
        EXPECT_EQ(g.logtimer(), 123);
        EXPECT_EQ(krl::draw_get_alpha().Real(), 1);
    }));
}

TEST_F(Overlays, ALongSessionKeepsOnlyTheNewestLogLines)
{
    ExpectCleanRun(RunInFrame([] {
        for (int line = 0; line < 100000; ++line)
            krl::CallScript(log, line);
        const std::vector<krl::Value> lines = ListEntries(g.logmsgs());
        ASSERT_EQ(lines.size(), static_cast<size_t>(qor::ui::kLogKeptLines));
        EXPECT_EQ(lines.back().Text(), "1: 99999");
        EXPECT_EQ(lines.front().Text(), "1: " + std::to_string(100000 - qor::ui::kLogKeptLines));
    }));
}

}  // namespace
