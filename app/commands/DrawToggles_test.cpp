// The option bar's switches on the controller: the edit switch that comes back on moves its own
// switch with it, and the plain toggles flip their flag alone.

#include <gtest/gtest.h>

#include "GameNames.h"
#include "base/Commands.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "ui/ButtonVariables.h"

namespace {

using DrawToggles = AppHarness;

// A two-state switch running `command`, showing its first caption.
krl::Value SwitchOf(const char* command)
{
    const krl::Value button = krl::instance_create_depth(0, 0, 0, qor::object::obj_button);
    qor::ui::Button widget(button);
    widget.set_myscript(krl::asset_get_index(command));
    // Counter 1 is the first caption, so a switch moved one state on reads 2.
    widget.set_counter(1);
    return button;
}

TEST_F(DrawToggles, TurningOffTheLastEditSwitchTurnsTheOtherOnWithItsSwitch)
{
    ExpectCleanRun(RunInFrame([] {
        // Both buttons must exist before the command runs, because it finds the other switch by
        // its command name.
        const krl::Value pixels = SwitchOf("BtScrPixelToggle");
        const krl::Value attrs = SwitchOf("BtScrAttrToggle");
        // Attributes are the only edit switch on, so turning them off has to bring pixels on.
        g.set_drawattrtoggle(true);
        g.set_drawpixeltoggle(false);
        krl::CallScript(BtScrAttrToggle);
        EXPECT_FALSE(g.drawattrtoggle());
        EXPECT_TRUE(g.drawpixeltoggle());
        EXPECT_EQ(qor::ui::Button(pixels).counter(), 2);
        EXPECT_EQ(qor::ui::Button(attrs).counter(), 1) << "a command moves the other switch only";
        // The same the other way.
        g.set_drawattrtoggle(false);
        g.set_drawpixeltoggle(true);
        krl::CallScript(BtScrPixelToggle);
        EXPECT_TRUE(g.drawattrtoggle());
        EXPECT_FALSE(g.drawpixeltoggle());
        // This button still stood at 1 after the first half, so one step brings it to 2.
        EXPECT_EQ(qor::ui::Button(attrs).counter(), 2);
    }));
}

TEST_F(DrawToggles, ThePlainTogglesFlipTheirFlagAlone)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_freedraw(false);
        g.set_autocopyselection(true);
        g.set_supertiling(true);
        // Both save marks start cleared, so the checks below would catch a plain toggle that set
        // either one.
        g.set_qorunsaved(false);
        g.set_save(false);
        krl::CallScript(BtScrFreedrawToggle);
        EXPECT_TRUE(g.freedraw());
        // Looking at a neighbouring flag after a flip would show a script that changed the wrong
        // one.
        EXPECT_TRUE(g.autocopyselection());
        krl::CallScript(BtScrAutoCopyToggle);
        EXPECT_FALSE(g.autocopyselection());
        EXPECT_TRUE(g.supertiling());
        krl::CallScript(BtScrSuperTilingToggle);
        EXPECT_FALSE(g.supertiling());
        EXPECT_TRUE(g.freedraw());
        EXPECT_FALSE(g.qorunsaved());
        EXPECT_FALSE(g.save());
        g.set_autotileplacer(1);
        // The placer direction has five states and wraps from 4 to 0, so five calls from 1 visit
        // each state and end at 1 again.
        for (const double next : {2, 3, 4, 0, 1}) {
            krl::CallScript(BtScrAutoPlacerToggle);
            EXPECT_EQ(g.autotileplacer(), next);
        }
    }));
}

}  // namespace
