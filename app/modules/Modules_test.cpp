// The further modules inside the editor: what their init, step and draw scripts call and change.
// The scripts that other parts still owe are traced by name.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "GameNames.h"
#include "base/Commands.h"
#include "harness/AppHarness.h"
#include "modules/Modules.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

// Adds a call recorder to the harness, so that a test can check which scripts ran by their trace
// lines as well as what state they left.
class FurtherModules : public AppHarness {
protected:
    // The code inside the first frame of a traced run; the calls after the code's mark.
    std::vector<std::string> CallsOf(const std::function<void()>& code)
    {
        // With -trace each script call leaves a line in the debug output, which is parsed once the
        // run is over.
        ExpectCleanRun(Run(
            [&](int) {
                // The call to halt serves as the mark: its trace line parts the start-up's calls
                // from those of the code under test.
                krl::CallScript(halt);
                krl::With(qor::object::g, code);
                // Ends the run after this one frame, so later frames add few or no calls to the
                // list.
                return false;
            },
            {"-trace"}));
        std::vector<std::string> calls;
        std::istringstream lines(DebugOutput());
        const std::string prefix = "script call = krl_Script_";
        bool marked = false;
        for (std::string line; std::getline(lines, line);) {
            // rfind with position 0 matches only at the start of the line, so other debug output
            // is skipped.
            if (line.rfind(prefix, 0) != 0)
                continue;
            const std::string name = line.substr(prefix.size());
            // Code under test may call halt again to drop its own preparation, since each mark
            // empties the list.
            if (name == "halt") {
                marked = true;
                calls.clear();  // from the last mark on
            } else if (marked) {
                calls.push_back(name);
            }
        }
        return calls;
    }
};

// The module scripts run with the controller as self.
void AsController(const std::function<void()>& code) { krl::With(qor::object::g, code); }

bool Contains(const std::vector<std::string>& calls, const std::string& name)
{
    return std::find(calls.begin(), calls.end(), name) != calls.end();
}

TEST_F(FurtherModules, ThePlaceholderModulesShowThePageOfTheirPatternTable)
{
    struct Case {
        ScriptFunction command;
        int module;
        double page;
    };
    // With sprbank 1 and bgbank 0 as set below, page 1 means the sprite table and page 0 the
    // background table; only the object module wants the sprite one.
    const Case cases[] = {{BtScrModuleObj, 9, 1}, {BtScrModuleMts, 7, 0}, {BtScrModuleAni, 8, 0},
        {BtScrModuleCut, 10, 0}, {BtScrModuleMap, 6, 0}};
    ExpectCleanRun(RunInFrame([&] {
        AsController([&] {
            g.set_sprbank(1);
            g.set_bgbank(0);
            for (const Case& c : cases) {
                SCOPED_TRACE(c.module);
                // Leaving for the nametable module first makes every command a real change of
                // module.
                krl::CallScript(BtScrModuleNam);
                // 2 is the page of neither bank, so a page of 0 or 1 afterwards must have been set
                // by the module's start, and a 2 that stays shows that nothing set it.
                g.set_active_chr(2);
                krl::CallScript(c.command);
                EXPECT_EQ(g.currentmodule(), c.module);
                EXPECT_EQ(g.active_chr(), c.page);
                // Again: already current, nothing runs; nor does the shell's re-initialisation.
                g.set_active_chr(2);
                krl::CallScript(c.command);
                krl::CallScript(CurrModuleInit);
                EXPECT_EQ(g.active_chr(), 2);
            }
        });
    }));
}

TEST_F(FurtherModules, TheTintRowComesWithEveryModuleButDebug)
{
    struct Case {
        ScriptFunction command;
        bool row;
    };
    const Case cases[] = {{BtScrModuleMap, true}, {BtScrModulePrev, true}, {BtScrModuleMts, true},
        {BtScrModuleAni, true}, {BtScrModuleObj, true}, {BtScrModuleCut, true}, {BtScrModuleDebug, false}};
    for (const Case& c : cases) {
        // Each case is a traced run of its own, so the buttons made for one module cannot be
        // counted for the next.
        const std::vector<std::string> calls = CallsOf([&] { krl::CallScript(c.command); });
        // The first recorded call is printed on failure; the test for an empty list is needed
        // because front() on an empty vector is undefined.
        EXPECT_EQ(Contains(calls, "CreateEmphBtns"), c.row) << (calls.empty() ? "" : calls.front());
    }
}

TEST_F(FurtherModules, UnderAPopupTheStepsTakeNoInputAndTheDrawsStillDrawThePanel)
{
    struct Case {
        ScriptFunction step;
        std::vector<std::string> open, underPopup;
    };
    // ClampNamView stands in both lists of the map: the view is kept within its limits even while
    // a popup is open, and only the hotkeys are held back.
    const Case cases[] = {
        {ModuleMtsStep, {"HKPanModifier"}, {}},
        {ModuleCutStep, {"HKPanModifier"}, {}},
        {ModuleMapStep, {"NamHotkeys", "HKCHR", "ClampNamView"}, {"ClampNamView"}},
    };
    for (const Case& c : cases) {
        // Layer 0 is the plain editor, layer 1 an open popup.
        for (const int layer : {0, 1}) {
            const std::vector<std::string> calls = CallsOf([&] {
                krl::CallScript(BtScrModuleMap);  // the view's limits
                // A second mark, so that the calls made by switching to the map are not taken for
                // those of the step.
                krl::CallScript(halt);
                g.set_contextlayer(layer);
                krl::CallScript(c.step);
                krl::CallScript(ModuleObjDraw);
                // Put back before the frame goes on, so that the popup layer holds for the two
                // calls above only.
                g.set_contextlayer(0);
            });
            const std::vector<std::string>& expected = layer == 0 ? c.open : c.underPopup;
            // All four names are checked in both directions: one that is not in the expected list
            // must be absent, so a hotkey script that runs under a popup fails the case.
            for (const char* name : {"HKPanModifier", "NamHotkeys", "HKCHR", "ClampNamView"}) {
                const bool wanted = std::find(expected.begin(), expected.end(), name) != expected.end();
                EXPECT_EQ(Contains(calls, name), wanted) << name << " at layer " << layer;
            }
            // This call comes from ModuleObjDraw and is wanted at both layers, since drawing does
            // not depend on the popup.
            EXPECT_TRUE(Contains(calls, "PaletteDraw"));
        }
    }
}

TEST_F(FurtherModules, TheMapDrawsSpritesOnlyWhenShownAndAsksForALostNametableImage)
{
    for (const bool sprites : {false, true}) {
        const std::vector<std::string> calls = CallsOf([&] {
            krl::CallScript(BtScrModuleMap);
            g.set_drawsprites(sprites);
            // Without its surface the back sprite layer has to be rendered again if the draw wants
            // it, which makes PrerenderOAM a sign that sprites were drawn.
            krl::surface_free(g.backsurf());
            krl::surface_free(g.fournamssurf());
            // Cleared after the module's start, which may have raised it, so that a raised flag 2
            // can only come from the draw.
            g.set_surfneedsupdate(2, false);
            krl::CallScript(ModuleMapDraw);
            EXPECT_TRUE(g.surfneedsupdate(2).Truthy());
        });
        EXPECT_EQ(Contains(calls, "PrerenderOAM"), sprites) << sprites;
        EXPECT_TRUE(Contains(calls, "DrawNamStats"));
    }
}

TEST_F(FurtherModules, APreviewWithoutSpritesRendersNoSpriteLayer)
{
    const std::vector<std::string> calls = CallsOf([] {
        krl::CallScript(BtScrModulePrev);
        g.set_drawsprites(false);
        // Both sprite layers are lost, so a draw that used either would have to call PrerenderOAM.
        krl::surface_free(g.backsurf());
        krl::surface_free(g.frontsurf());
        krl::CallScript(ModulePrevDraw);
    });
    EXPECT_FALSE(Contains(calls, "PrerenderOAM"));
    // Shows that the draw did reach the nametables, so the missing sprite call is not just a draw
    // that ended early.
    EXPECT_TRUE(Contains(calls, "DrawNamMap"));
}

TEST_F(FurtherModules, ThePreviewSetsItsLimitsAndItsSwitchesFromTheNumbers)
{
    ExpectCleanRun(RunInFrame([] {
        AsController([] {
            // These are set before the module starts, because its start reads them to set up its
            // buttons.
            g.set_spritelimit(8);
            g.set_flickermode(0);
            g.set_overscan(2);
            krl::CallScript(BtScrModulePrev);
            EXPECT_EQ(g.viewxmax(2).Real(), 384);
            EXPECT_EQ(g.viewymax(8).Real(), 448);
            EXPECT_EQ(g.viewxmax(16).Real(), 900);
            EXPECT_EQ(krl::instance_number(qor::object::obj_separator).Real(), 1);
            // A lower bound, so further buttons in the room do not break the test.
            EXPECT_GE(krl::instance_number(qor::object::obj_button).Real(), 7 + 4);
        });
    }));
}

TEST_F(FurtherModules, ThePreviewKeepsTheContextOffTheView)
{
    ExpectCleanRun(RunInFrame([] {
        AsController([] {
            krl::CallScript(BtScrModulePrev);
            // 7 is a marker that PrevGetContext has to leave alone when no tile is under the
            // pointer.
            g.set_mousecontext(7);
            krl::CallScript(PrevGetContext);
            // The test does not place the pointer, so both outcomes are allowed: a negative tile
            // keeps the context, any other makes it 0.
            if (g.namtile() < 0)
                EXPECT_EQ(g.mousecontext(), 7);
            else
                EXPECT_EQ(g.mousecontext(), 0);
        });
    }));
}

TEST_F(FurtherModules, AMissingThumbnailAsksForItsRebuildsOnly)
{
    struct Case {
        double which;
        bool tall;
        std::vector<int> raised;
    };
    // Reads as the number asked for, the 8x16 mode and the flags to be raised. Number 1 in 8x16
    // mode raises 1 and 9, number 0 in 8x8 mode only 0, and the last two cases raise none.
    const Case cases[] = {{1, true, {1, 9}}, {0, false, {0}}, {4, false, {4}}, {2, false, {}}, {7, true, {}}};
    ExpectCleanRun(RunInFrame([&] {
        AsController([&] {
            krl::CallScript(BtScrModuleDebug);
            for (const Case& c : cases) {
                SCOPED_TRACE(c.which);
                g.set_spr8x16mode(c.tall ? 1 : 0);
                for (const int surface :
                    {g.chr0surf(), g.chr1surf(), g.chr08x16surf(), g.chr18x16surf(), g.frontsurf()})
                    krl::surface_free(surface);
                // All ten flags are cleared for each case and all ten are checked, so a rebuild
                // that was not asked for fails as well as a missing one.
                for (int flag = 0; flag < 10; ++flag)
                    g.set_surfneedsupdate(flag, false);
                krl::CallScript(DrawSurfVizDebug, c.which, 10, 20, 0.5);
                for (int flag = 0; flag < 10; ++flag) {
                    const bool wanted = std::find(c.raised.begin(), c.raised.end(), flag) != c.raised.end();
                    EXPECT_EQ(g.surfneedsupdate(flag).Truthy(), wanted) << flag;
                }
            }
        });
    }));
}

TEST_F(FurtherModules, TheDebugDrawLeavesLeftTopAlignmentTheHexFontAndNoShader)
{
    ExpectCleanRun(RunInFrame([] {
        AsController([] {
            krl::CallScript(BtScrModuleDebug);
            // 2 is right for the horizontal and bottom for the vertical alignment; starting from
            // them, the zeros below (left and top) must come from the draw itself.
            krl::draw_set_halign(2);
            krl::draw_set_valign(2);
            krl::CallScript(ModuleDebugDraw);
            EXPECT_EQ(krl::draw_get_halign().Real(), 0);
            EXPECT_EQ(krl::draw_get_valign().Real(), 0);
            EXPECT_EQ(krl::draw_get_font().Real(), krl::Global<"hexfont">().Real());
            // -1 is the value when no shader is set, so whatever is drawn next is not tinted by a
            // leftover one.
            EXPECT_EQ(krl::shader_current().Real(), -1);
        });
    }));
}

TEST_F(FurtherModules, TheDebugStepTurnsTheFlickerEveryFrameAndAsksForBothLayers)
{
    ExpectCleanRun(RunInFrame([] {
        AsController([] {
            krl::CallScript(BtScrModuleDebug);
            g.set_flickermode(1);
            g.set_flickerphase(0);
            for (int frame = 1; frame <= 3; ++frame) {
                // Cleared in every pass, so that a flag raised in an earlier frame cannot stand in
                // for this one.
                g.set_surfneedsupdate(3, false);
                g.set_surfneedsupdate(4, false);
                const double before = g.flickerphase();
                krl::CallScript(ModuleDebugStep);
                // Only a change from the last phase is asked for, not a certain value.
                EXPECT_NE(g.flickerphase(), before) << frame;
                EXPECT_TRUE(g.surfneedsupdate(3).Truthy());
                EXPECT_TRUE(g.surfneedsupdate(4).Truthy());
            }
        });
    }));
}

}  // namespace
