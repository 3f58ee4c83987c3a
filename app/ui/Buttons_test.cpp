// The do-nothing button script.

#include <gtest/gtest.h>

#include <string>

#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "ui/Ui.h"

namespace {

using Buttons = AppHarness;

std::string LastLogLine() { return krl::ds_list_find_value(g.logmsgs(), krl::ds_list_size(g.logmsgs()) - 1).Text(); }

TEST_F(Buttons, TheDefaultScriptOnlyLogsTheButtonsCaption)
{
    ExpectCleanRun(RunInFrame([] {
        // The probe stands in for the button that runs it.
        const krl::Value button(static_cast<double>(krl::CurrentSelf()->id));
        button.SetMember("text", "Open");
        krl::CallScript(BtScrDefault);
        EXPECT_EQ(LastLogLine(), std::to_string(g.framecount()) + ": NO ACTION: button clicked: Open");
        // A caption that is a sprite is written as its number.
        button.SetMember("text", 12);
        krl::CallScript(BtScrDefault);
        EXPECT_EQ(LastLogLine(), std::to_string(g.framecount()) + ": NO ACTION: button clicked: 12");
    }));
}

}  // namespace
