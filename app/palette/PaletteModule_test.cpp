// The palette module's bars in the editor: the bars are moved under the still pointer, so each case
// puts the pointer at a known height over one bar.

#include <gtest/gtest.h>

#include "GameNames.h"
#include "harness/AppHarness.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using PaletteModuleScripts = AppHarness;

enum Bar { HUE, SATURATION, VALUE, RED, GREEN, BLUE };

// Only `bar` lies under the pointer, the pointer `below` pixels under the bars' top.
void PointerOnBar(Bar bar, double below)
{
    const double x = krl::device_mouse_x(0).Real() - 5;
    const double far = -10000;
    g.set_rgb_bar_H_l(bar == HUE ? x : far);
    g.set_rgb_bar_S_l(bar == SATURATION ? x : far);
    g.set_rgb_bar_V_l(bar == VALUE ? x : far);
    g.set_rgb_bar_R_l(bar == RED ? x : far);
    g.set_rgb_bar_G_l(bar == GREEN ? x : far);
    g.set_rgb_bar_B_l(bar == BLUE ? x : far);
    g.set_workspace_y(krl::device_mouse_y(0).Real() - below);
}

void Grey()
{
    g.set_contextlayer(0);
    g.set_librariestoggle(false);
    g.set_syspal_selected(5);
    g.set_syspal_red(100);
    g.set_syspal_green(100);
    g.set_syspal_blue(100);
    krl::CallScript(PaletteUpdateSyspal, true);
    g.set_savenextrelease(false);
    krl::SetGlobal<"MouseCheckL">(true);
}

TEST_F(PaletteModuleScripts, TheRedBarReadsTheTopAsFullWithGraceAndClampsBelow)
{
    struct Case {
        double below;
        double red;  // 100 when the bar is not hit
    };
    const Case cases[] = {{0, 255}, {-6, 255}, {-7, 100}, {127, 128}, {255, 0}, {262, 0}, {263, 100}};
    ExpectCleanRun(RunInFrame([&] {
        for (const Case& c : cases) {
            Grey();
            PointerOnBar(RED, c.below);
            krl::CallScript(ModulePalStep);
            EXPECT_DOUBLE_EQ(g.syspal_red(), c.red) << c.below;
            EXPECT_EQ(g.savenextrelease(), c.red != 100) << c.below;
            EXPECT_EQ(g.nespalettefile(5).Int(), krl::make_color_rgb(krl::Value(c.red).Int(), 100, 100).Int())
                << c.below;
        }
    }));
}

TEST_F(PaletteModuleScripts, AHueDragOnAGreyKeepsItsColour)
{
    ExpectCleanRun(RunInFrame([] {
        Grey();
        PointerOnBar(HUE, 100);
        krl::CallScript(ModulePalStep);
        EXPECT_DOUBLE_EQ(g.syspal_hue(), 155.0 / 255);
        EXPECT_EQ(g.nespalettefile(5).Int(), krl::make_color_rgb(100, 100, 100).Int());
        EXPECT_TRUE(g.savenextrelease());
    }));
}

TEST_F(PaletteModuleScripts, APopupTheLibraryOrAFreeButtonLeaveTheColour)
{
    const std::function<void()> blockers[] = {
        [] { g.set_contextlayer(1); },
        [] { g.set_librariestoggle(true); },
        [] { krl::SetGlobal<"MouseCheckL">(false); },
    };
    ExpectCleanRun(RunInFrame([&] {
        for (const auto& block : blockers) {
            Grey();
            PointerOnBar(GREEN, 0);
            block();
            krl::CallScript(ModulePalStep);
            EXPECT_DOUBLE_EQ(g.syspal_green(), 100);
            EXPECT_FALSE(g.savenextrelease());
        }
    }));
}

// The library panel stays as it was, its switch and, shown, its buttons made.
TEST_F(PaletteModuleScripts, EnteringKeepsTheLibraryPanelAndShowsTheBackgroundPatterns)
{
    ExpectCleanRun(RunInFrame([] {
        for (const bool shown : {true, false}) {
            g.set_librariestoggle(shown);
            g.set_bgbank(1);
            g.set_active_chr(0);
            // Without the module's buttons, which its set-up clears first.
            krl::CallScript(GenericModuleInit);
            const int others = krl::instance_number(qor::object::obj_button).Int();
            krl::CallScript(ModulePalInit);
            EXPECT_EQ(g.librariestoggle(), shown);
            EXPECT_EQ(g.active_chr(), 1);
            // The switch and, shown, the nine asset buttons and the two arrows.
            EXPECT_EQ(krl::instance_number(qor::object::obj_button).Int() - others, shown ? 12 : 1);
        }
    }));
}

}  // namespace
