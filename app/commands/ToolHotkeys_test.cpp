// The keyboard and the toolbar reaching the tools through the real frame: keys and clicks handed to
// the window, their effect checked two frames later, when the frame that saw them has run whole.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameNames.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "document/Tools.h"
#include "harness/AppHarness.h"
#include "shell/kernels/KeyCodes.h"

namespace {

// Rows of the tool table, which PointAt also uses as toolbar cells: 4 is the left cell of the
// third row.
constexpr int PAN = 4, PENCIL = 6, SPRITE = 8, PICKER = 10, ZOOM = 12;

// `act` is called without a test and must be set; `check` may be null for a step that only
// prepares or lets go.
struct Step {
    std::function<void()> act;
    std::function<void()> check;
};

// Each step acts in one frame and checks two frames later.
class ToolHotkeys : public AppHarness {
protected:
    // Step 0 acts in frame 1; frame 3 checks it and lets step 1 act. With n steps the last check
    // falls in frame 2n + 1, where `index` equals n and the run ends.
    int RunSteps(const std::vector<Step>& steps)
    {
        return Run([&](int frame) {
            const int index = (frame - 1) / 2;
            if ((frame - 1) % 2 == 0) {
                // The earlier step is checked before the next one acts, because that act may
                // change the very state being checked.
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
             // Both values differ from what a full reset would leave, so the checks tell the pen
             // size, which goes back to 1, from the attribute switch, which a hotkey leaves alone.
             g.set_pensize(5);
             g.set_drawattrtoggle(false);
             PressKey(qor::key::P);
         },
            [] {
                EXPECT_EQ(g.activetool(), PAN);
                EXPECT_EQ(g.temptool(), PAN);
                EXPECT_EQ(g.pensize(), 1);
                EXPECT_FALSE(g.drawattrtoggle());
            }},
        {[] {
             ReleaseKey(qor::key::P);
             PressKey(qor::key::CTRL);
             PressKey(qor::key::I);
         },
            [] { EXPECT_EQ(g.activetool(), PAN) << "Ctrl+I has no row"; }},
        {[] {
             ReleaseKey(qor::key::I);
             ReleaseKey(qor::key::CTRL);
             g.set_currentmodule(1);
             PressKey(qor::key::Q);
         },
            [] { EXPECT_EQ(g.activetool(), PAN) << "Q outside the OAM module"; }},
        {[] {
             ReleaseKey(qor::key::Q);
             // This alone makes Writing true, whatever the active tool, so HKToolbar returns
             // before it looks for a row.
             g.set_tblmapmode(true);
             PressKey(qor::key::I);
         },
            [] { EXPECT_EQ(g.activetool(), PAN) << "while writing"; }},
        {[] { ReleaseKey(qor::key::I); }, nullptr},
    }));
}

// Ctrl pressed and let go within the frame that saw N (a slow frame, or a scripted run) still makes
// Ctrl+N: New, with nothing unsaved, opens the project's naming popup.
TEST_F(ToolHotkeys, AChordTypedWithinOneFrameReachesItsRow)
{
    ExpectCleanRun(RunSteps({
        {[] {
             PressKey(qor::key::CTRL);
             PressKey(qor::key::N);
             ReleaseKey(qor::key::N);
             ReleaseKey(qor::key::CTRL);
         },
            [] { EXPECT_EQ(krl::instance_number(qor::object::obj_popup_projectsettings).Int(), 1); }},
    }));
}

TEST_F(ToolHotkeys, SpaceHoldsThePanToolAndAToolKeyMeanwhileStays)
{
    ExpectCleanRun(RunSteps({
        {[] {
             // A tool other than Pan has to be active first, or the return from the hold could not
             // be told from no change at all.
             g.set_activetool(PENCIL);
             PressKey(qor::key::SPACE);
         },
            [] {
                EXPECT_EQ(g.activetool(), PAN);
                EXPECT_EQ(g.temptool(), PENCIL);
                EXPECT_EQ(g.mousecur(), -22);
            }},
        {[] { ReleaseKey(qor::key::SPACE); },
            [] {
                // Letting go brings back the tool kept in `temptool`, then empties it to -1 and
                // restores the cursor.
                EXPECT_EQ(g.activetool(), PENCIL);
                EXPECT_EQ(g.temptool(), -1);
                EXPECT_EQ(g.mousecur(), 0);
            }},
        {[] { PressKey(qor::key::SPACE); }, nullptr},
        {[] { PressKey(qor::key::I); }, [] { EXPECT_EQ(g.temptool(), PICKER); }},
        {[] {
             ReleaseKey(qor::key::I);
             ReleaseKey(qor::key::SPACE);
         },
            [] { EXPECT_EQ(g.activetool(), PICKER); }},
    }));
}

TEST_F(ToolHotkeys, TabSwitchesBetweenTheNametableAndTheSpriteModules)
{
    // Each release has a step of its own, so that the second Tab is a new press and not a key
    // still held.
    ExpectCleanRun(RunSteps({
        {[] { PressKey(qor::key::TAB); }, [] { EXPECT_EQ(g.currentmodule(), 2); }},
        {[] { ReleaseKey(qor::key::TAB); }, nullptr},
        {[] { PressKey(qor::key::TAB); }, [] { EXPECT_EQ(g.currentmodule(), 1); }},
        {[] { ReleaseKey(qor::key::TAB); }, nullptr},
    }));
}

TEST_F(ToolHotkeys, EscapeWithNothingSelectedFreesTheStampsAndMarksNoChange)
{
    ExpectCleanRun(RunSteps({
        {[] {
             // A real surface gives DestroyStampSurfs something to free; the other stamp fields
             // are set to -1 whether or not they held one.
             g.set_stampBitmapSurf(krl::surface_create(8, 8).Int());
             // Cleared beforehand, so that a change marked by Escape with nothing selected would
             // show in the check.
             g.set_selectionchanged(false);
             PressKey(qor::key::ESCAPE);
         },
            [] {
                EXPECT_EQ(g.stampBitmapSurf(), -1);
                EXPECT_EQ(g.stampCopyTempSurf(), -1);
                EXPECT_FALSE(g.selectionchanged());
            }},
        {[] { ReleaseKey(qor::key::ESCAPE); }, nullptr},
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
        // The expected row is captured by value, since the checks run inside RunSteps after this
        // loop has ended.
        steps.push_back({[] { PressKey(qor::key::F2); },
            [e] {
                EXPECT_NEAR(g.ref_show(), e.show, 1e-9);
                EXPECT_EQ(g.ref_chr(), e.chr);
            }});
        steps.push_back({[] { ReleaseKey(qor::key::F2); }, nullptr});
    }
    ExpectCleanRun(RunSteps(steps));
}

// The room position inside toolbar cell `tool`.
void PointAt(int tool)
{
    // Cells are 16 pixels wide in two columns, and the 5 lands inside the cell: tool 17 is column
    // 1 of row 8, so 21 across and 133 down from the toolbar's corner.
    AppHarness::MoveMouse(static_cast<int>(g.margin()) + 16 * (tool % 2) + 5,
        static_cast<int>(g.workspace_y() + g.margin()) + 16 * (tool / 2) + 5);
}

TEST_F(ToolHotkeys, AToolbarClickPicksAToolAndResetsItsSwitches)
{
    ExpectCleanRun(RunSteps({
        {[] { PointAt(PAN); }, nullptr},
        {[] {
             // Unlike a hotkey, a click also turns the two drawing switches back on, so they start
             // off here.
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
             // Pan stays active from the first click, so the refused clicks below are seen by the
             // tool not changing.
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
             // Every cell gets its own text, so the tooltip shown tells which cell was found under
             // the pointer.
             for (int i = 0; i < 26; ++i)
                 tooltips.SetAt(i, "tip " + std::to_string(i));
             g.set_toolstooltips(tooltips);
             krl::CallScript(ToolbarInit);
             PointAt(ZOOM);
         },
            [] {
                // ToolbarStep is called directly, so the popup flag is set and cleared within one
                // check. The -1 and the 6 are markers: they must survive the first call, and the
                // second, with the pointer unmoved, must replace them.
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
