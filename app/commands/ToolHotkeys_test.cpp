// The keyboard and the toolbar reaching the tools through the real frame: keys and clicks handed to
// the window, their effect checked two frames later, when the frame that saw them has run whole.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameNames.h"
#include "base/Commands.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "document/Tools.h"

namespace {

// Virtual-key codes.
constexpr int KEY_TAB = 0x09, KEY_CONTROL = 0x11, KEY_ESCAPE = 0x1B, KEY_SPACE = 0x20;
constexpr int KEY_I = 'I', KEY_N = 'N', KEY_P = 'P', KEY_Q = 'Q', KEY_F2 = 0x71;
constexpr int PAN = 4, PENCIL = 6, SPRITE = 8, PICKER = 10, ZOOM = 12;

struct Step {
    std::function<void()> act;
    std::function<void()> check;
};

// Each step acts in one frame and checks two frames later.
class ToolHotkeys : public AppHarness {
protected:
    int RunSteps(const std::vector<Step>& steps)
    {
        return Run([&](int frame) {
            const int index = (frame - 1) / 2;
            if ((frame - 1) % 2 == 0) {
                if (index > 0 && steps[static_cast<size_t>(index - 1)].check)
                    steps[static_cast<size_t>(index - 1)].check();
                if (index < static_cast<int>(steps.size()))
                    steps[static_cast<size_t>(index)].act();
            }
            return index < static_cast<int>(steps.size());
        });
    }
};

TEST_F(ToolHotkeys, AToolKeyPicksItsToolAndResetsOnlyThePenSize)
{
    ExpectCleanRun(RunSteps({
        {[] {
             g.set_pensize(5);
             g.set_drawattrtoggle(false);
             PressKey(KEY_P);
         },
            [] {
                EXPECT_EQ(g.activetool(), PAN);
                EXPECT_EQ(g.temptool(), PAN);
                EXPECT_EQ(g.pensize(), 1);
                EXPECT_FALSE(g.drawattrtoggle());
            }},
        {[] {
             ReleaseKey(KEY_P);
             PressKey(KEY_CONTROL);
             PressKey(KEY_I);
         },
            [] { EXPECT_EQ(g.activetool(), PAN) << "Ctrl+I has no row"; }},
        {[] {
             ReleaseKey(KEY_I);
             ReleaseKey(KEY_CONTROL);
             g.set_currentmodule(1);
             PressKey(KEY_Q);
         },
            [] { EXPECT_EQ(g.activetool(), PAN) << "Q outside the OAM module"; }},
        {[] {
             ReleaseKey(KEY_Q);
             g.set_tblmapmode(true);
             PressKey(KEY_I);
         },
            [] { EXPECT_EQ(g.activetool(), PAN) << "while writing"; }},
        {[] { ReleaseKey(KEY_I); }, nullptr},
    }));
}

// Ctrl pressed and let go within the frame that saw N (a slow frame, or a scripted run) still makes
// Ctrl+N: New, with nothing unsaved, opens the project's naming popup.
TEST_F(ToolHotkeys, AChordTypedWithinOneFrameReachesItsRow)
{
    ExpectCleanRun(RunSteps({
        {[] {
             PressKey(KEY_CONTROL);
             PressKey(KEY_N);
             ReleaseKey(KEY_N);
             ReleaseKey(KEY_CONTROL);
         },
            [] { EXPECT_EQ(krl::instance_number(qor::object::obj_popup_projectsettings).Int(), 1); }},
    }));
}

TEST_F(ToolHotkeys, SpaceHoldsThePanToolAndAToolKeyMeanwhileStays)
{
    ExpectCleanRun(RunSteps({
        {[] {
             g.set_activetool(PENCIL);
             PressKey(KEY_SPACE);
         },
            [] {
                EXPECT_EQ(g.activetool(), PAN);
                EXPECT_EQ(g.temptool(), PENCIL);
                EXPECT_EQ(g.mousecur(), -22);
            }},
        {[] { ReleaseKey(KEY_SPACE); },
            [] {
                EXPECT_EQ(g.activetool(), PENCIL);
                EXPECT_EQ(g.temptool(), -1);
                EXPECT_EQ(g.mousecur(), 0);
            }},
        {[] { PressKey(KEY_SPACE); }, nullptr},
        {[] { PressKey(KEY_I); }, [] { EXPECT_EQ(g.temptool(), PICKER); }},
        {[] {
             ReleaseKey(KEY_I);
             ReleaseKey(KEY_SPACE);
         },
            [] { EXPECT_EQ(g.activetool(), PICKER); }},
    }));
}

TEST_F(ToolHotkeys, TabSwitchesBetweenTheNametableAndTheSpriteModules)
{
    ExpectCleanRun(RunSteps({
        {[] { PressKey(KEY_TAB); }, [] { EXPECT_EQ(g.currentmodule(), 2); }},
        {[] { ReleaseKey(KEY_TAB); }, nullptr},
        {[] { PressKey(KEY_TAB); }, [] { EXPECT_EQ(g.currentmodule(), 1); }},
        {[] { ReleaseKey(KEY_TAB); }, nullptr},
    }));
}

TEST_F(ToolHotkeys, EscapeWithNothingSelectedFreesTheStampsAndMarksNoChange)
{
    ExpectCleanRun(RunSteps({
        {[] {
             g.set_stampBitmapSurf(krl::surface_create(8, 8).Int());
             g.set_selectionchanged(false);
             PressKey(KEY_ESCAPE);
         },
            [] {
                EXPECT_EQ(g.stampBitmapSurf(), -1);
                EXPECT_EQ(g.stampCopyTempSurf(), -1);
                EXPECT_FALSE(g.selectionchanged());
            }},
        {[] { ReleaseKey(KEY_ESCAPE); }, nullptr},
    }));
}

TEST_F(ToolHotkeys, F2StepsTheReferenceImageAndMovesItPastFullOpacity)
{
    std::vector<Step> steps;
    const struct {
        double show;
        bool chr;
    } expected[] = {{0.7, false}, {0, true}, {0.4, true}};
    for (const auto& e : expected) {
        steps.push_back({[] { PressKey(KEY_F2); },
            [e] {
                EXPECT_NEAR(g.ref_show(), e.show, 1e-9);
                EXPECT_EQ(g.ref_chr(), e.chr);
            }});
        steps.push_back({[] { ReleaseKey(KEY_F2); }, nullptr});
    }
    ExpectCleanRun(RunSteps(steps));
}

// The room position inside toolbar cell `tool`.
void PointAt(int tool)
{
    AppHarness::MoveMouse(static_cast<int>(g.margin()) + 16 * (tool % 2) + 5,
        static_cast<int>(g.workspace_y() + g.margin()) + 16 * (tool / 2) + 5);
}

TEST_F(ToolHotkeys, AToolbarClickPicksAToolAndResetsItsSwitches)
{
    ExpectCleanRun(RunSteps({
        {[] { PointAt(PAN); }, nullptr},
        {[] {
             g.set_pensize(5);
             g.set_tblmapmode(false);
             g.set_drawattrtoggle(false);
             g.set_drawpixeltoggle(false);
             PressMouse();
         },
            [] {
                EXPECT_EQ(g.activetool(), PAN);
                EXPECT_EQ(g.pensize(), 1);
                EXPECT_TRUE(g.drawattrtoggle());
                EXPECT_TRUE(g.drawpixeltoggle());
            }},
        {[] {
             ReleaseMouse();
             krl::CallScript(BtScrModuleChr);
             PointAt(SPRITE);
         },
            nullptr},
        {[] { PressMouse(); }, [] { EXPECT_EQ(g.activetool(), PAN) << "the sprite tool in the CHR module"; }},
        {[] {
             ReleaseMouse();
             PointAt(17);
         },
            nullptr},
        {[] { PressMouse(); }, [] { EXPECT_EQ(g.activetool(), PAN) << "the empty cell"; }},
        {[] { ReleaseMouse(); }, nullptr},
    }));
}

TEST_F(ToolHotkeys, WhileAPopupHoldsThePointerTheToolbarSetsNoContextOrTooltip)
{
    ExpectCleanRun(RunSteps({
        {[] {
             krl::Value tooltips = krl::Value::Array();
             for (int i = 0; i < 26; ++i)
                 tooltips.SetAt(i, "tip " + std::to_string(i));
             g.set_toolstooltips(tooltips);
             krl::CallScript(ToolbarInit);
             PointAt(ZOOM);
         },
            [] {
                g.set_popup(true);
                g.set_tooltiptext(-1);
                g.set_mousecontext(6);
                EXPECT_FALSE(krl::CallScript(ToolbarStep).Truthy());
                EXPECT_EQ(g.tooltiptext().Real(), -1);
                EXPECT_EQ(g.mousecontext(), 6);
                g.set_popup(false);
                krl::CallScript(ToolbarStep);
                EXPECT_EQ(g.tooltiptext().Text(), "tip 12");
                EXPECT_EQ(g.mousecontext(), 4);
                // A cell the module does not offer still shows its tooltip.
                g.set_currentmodule(3);
            }},
        {[] { PointAt(SPRITE); },
            [] {
                krl::CallScript(ToolbarStep);
                EXPECT_EQ(g.tooltiptext().Text(), "tip 8");
            }},
    }));
}

}  // namespace
