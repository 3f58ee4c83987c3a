// The module table's dispatch: which scripts run for the current module, the module commands, the
// common set-up, and the layout metrics and view areas every module reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/Commands.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

// Tests that look at call order run through TracedInFrame, place marks in the traced code, and
// afterwards cut the trace in DebugOutput() at those marks with CallsAfter.
class Modules : public AppHarness {
protected:
    // The code inside the first frame of a run whose script calls are traced.
    int TracedInFrame(const std::function<void()>& code)
    {
        return Run(
            [&](int) {
                // Returning false after the code ends the run, so the trace holds little beyond
                // the calls under test and those of start-up, which come before the first mark.
                code();
                return false;
            },
            {"-trace"});
    }
};

// The test marks a place in the trace by calling the empty script `halt`.
void Mark() { krl::CallScript(halt); }

// The script calls a run traced after the test's mark number `mark` (from 1).
std::vector<std::string> CallsAfter(const std::string& output, int mark)
{
    // The result runs from the given mark to the end of the output, not to the next mark. With two
    // marks, the calls after mark 1 include those after mark 2; the marks themselves are never
    // collected.
    std::vector<std::string> calls;
    std::istringstream lines(output);
    const std::string prefix = "script call = krl_Script_";
    int marks = 0;
    for (std::string line; std::getline(lines, line);) {
        // Other output is mixed with the trace, so only lines that begin with the prefix count,
        // and the rest of such a line is taken as the script's name.
        if (line.rfind(prefix, 0) != 0)
            continue;
        const std::string name = line.substr(prefix.size());
        if (name == "halt")
            ++marks;
        else if (marks >= mark)
            calls.push_back(name);
    }
    return calls;
}

// Names must match whole: "ModuleNam" does not find "ModuleNamDraw".
bool Contains(const std::vector<std::string>& calls, const std::string& name)
{
    return std::find(calls.begin(), calls.end(), name) != calls.end();
}

TEST_F(Modules, SpriteModulesAreThoseThatShowSpritePages)
{
    ExpectCleanRun(RunInFrame([] {
        // The range takes in 11, which has no table entry; SprModule must answer false for it.
        for (int module = 1; module <= 14; ++module) {
            g.set_currentmodule(module);
            // The numbers are written out and not read from the module table, so a changed sprites
            // flag there fails the test.
            const bool sprites = module == 2 || module == 3 || module == 7 || module == 8 || module == 9 || module == 12
                || module == 13;
            EXPECT_EQ(krl::CallScript(SprModule).Truthy(), sprites) << module;
        }
    }));
}

TEST_F(Modules, AModuleCommandSwitchesChecksTheToolAndRunsTheInitOnce)
{
    ExpectCleanRun(TracedInFrame([] {
        Mark();
        krl::CallScript(BtScrModuleChr);
        EXPECT_EQ(g.currentmodule(), 3);
        Mark();
        // Module 3 is current by now, so SwitchTo returns before the tool check and the init.
        krl::CallScript(BtScrModuleChr);
    }));
    // The check's own lookups aside.
    std::vector<std::string> first = CallsAfter(DebugOutput(), 1);
    std::erase(first, "ToolGetModule");
    // The next check builds a range of three elements, which would pass the end of a shorter
    // vector. Only the first three are compared, since the init's own calls and the second command
    // follow them.
    ASSERT_GE(first.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + 3),
        (std::vector<std::string>{"BtScrModuleChr", "ToolActiveCheck", "ModuleChrInit"}));
    // The module already current: no check, no init.
    const std::vector<std::string> again = CallsAfter(DebugOutput(), 2);
    EXPECT_FALSE(Contains(again, "ToolActiveCheck"));
    EXPECT_FALSE(Contains(again, "ModuleChrInit"));
}

TEST_F(Modules, WithoutAModuleNoModuleScriptRunsButTheToolbarIsDrawn)
{
    ExpectCleanRun(Run(
        [](int frame) {
            if (frame == 1) {
                // FindModule returns null for 11, so ModuleDraw skips the module's draw but still
                // reaches ToolbarDraw.
                g.set_currentmodule(11);
                Mark();
            }
            // The run goes on past frame 1, so that the step and draw calls that follow the mark
            // are traced.
            return frame < 2;
        },
        {"-trace"}));
    const std::vector<std::string> calls = CallsAfter(DebugOutput(), 1);
    // These two must be present, or the loop below would pass on an empty trace.
    EXPECT_TRUE(Contains(calls, "ModuleDraw"));
    EXPECT_TRUE(Contains(calls, "ToolbarDraw"));
    // The run starts in the nametable module, so its scripts are the ones that would show up if
    // the old module were still dispatched. The context script has another name pattern and is
    // compared separately.
    for (const std::string& call : calls)
        EXPECT_TRUE(call.rfind("ModuleNam", 0) != 0 && call != "NamGetContext") << call;
}

TEST_F(Modules, AModalLayerStopsTheModulesStepButNotItsDraw)
{
    ExpectCleanRun(Run(
        [](int frame) {
            if (frame == 1) {
                // A negative layer makes ModuleStep and GetMouseContext return early, while
                // ModuleDraw does not look at the layer.
                g.set_contextlayer(-1);
                Mark();
            }
            return frame < 2;
        },
        {"-trace"}));
    const std::vector<std::string> calls = CallsAfter(DebugOutput(), 1);
    EXPECT_TRUE(Contains(calls, "ModuleNamDraw"));
    EXPECT_FALSE(Contains(calls, "ModuleNamStep"));
    EXPECT_FALSE(Contains(calls, "NamGetContext"));
}

TEST_F(Modules, SettingUpAgainRunsOnlyTheModulesThatAreSetUpAgain)
{
    ExpectCleanRun(TracedInFrame([] {
        // The number is set directly and not by a module command, which would run the init itself.
        // Module 6 has its reinitialised flag off and module 13 has it on.
        g.set_currentmodule(6);
        Mark();
        krl::CallScript(CurrModuleInit);
        g.set_currentmodule(13);
        Mark();
        krl::CallScript(CurrModuleInit);
    }));
    const std::vector<std::string> six = CallsAfter(DebugOutput(), 1);
    EXPECT_FALSE(Contains(six, "ModuleMapInit"));
    EXPECT_TRUE(Contains(CallsAfter(DebugOutput(), 2), "ModuleDebugInit"));
}

TEST_F(Modules, TheCommonSetUpEndsTheKeyAssigningModeAndBuildsTheViewLimits)
{
    ExpectCleanRun(RunInFrame([] {
        // The mode is switched on first, so that finding it off shows the set-up cleared it.
        g.set_tblmapmode(true);
        krl::CallScript(GenericModuleInit);
        EXPECT_FALSE(g.tblmapmode());
        // Seventeen entries make 16, read next, the last valid index.
        EXPECT_EQ(krl::array_length(g.viewxmax()).Real(), 17);
        EXPECT_EQ(g.viewxmax(16).Real(), 3840);
        EXPECT_EQ(g.viewchrmax(8).Real(), 768);
    }));
}

TEST_F(Modules, TheLayoutMetricsAndTheViewAreasAreThereAfterStartUp)
{
    ExpectCleanRun(RunInFrame([] {
        EXPECT_EQ(g.coord_tab_y(), 29);
        EXPECT_EQ(g.workspace_x(), 35);
        EXPECT_EQ(g.workspace_y(), 42);
        // The columns are 257 apart: 35 + 257 = 292 and 292 + 257 = 549. An area 256 wide that
        // starts at 35 ends at 290, which leaves one pixel before the next column.
        EXPECT_EQ(g.middle_area_x(), 292);
        EXPECT_EQ(g.right_area_x(), 549);
        EXPECT_EQ(g.libbtnx(), 535);
        EXPECT_EQ(g.status_text_y(), 348);
        EXPECT_EQ(g.palette_y(), 314);
        EXPECT_EQ(g.nam_stats_x(0).Real(), 5);
        EXPECT_EQ(g.chr_chr2(1).Real(), 212);
        // Under the toolbar image, 210 high.
        EXPECT_EQ(g.tooloptions_y(), 42 + 210 + 1 + 32 + 1);
        // The nametable area begins at the workspace's left edge, 35, and the CHR area below at
        // the middle column, 292, so a moved column must move its area too.
        EXPECT_EQ(g.nam_area_x(), 35);
        EXPECT_EQ(g.nam_area_w(), 256);
        EXPECT_EQ(g.nam_area_h(), 240);
        EXPECT_EQ(g.chr_area_x(), 292);
        EXPECT_EQ(g.chr_area_h(), 256);
        EXPECT_EQ(g.spr_overscan(), -1) << "the overlay images are made when one is first shown";
    }));
}

}  // namespace
