// The start-up chain as the controller's Create event runs it: its steps in order, what it sets
// itself, and the log file it leaves in the save area.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Files/Platform/Platform_State.h"
#include "Files/Run/Run_Room.h"
#include "GameNames.h"
#include "document/Document.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"

namespace {

using StartUp = AppHarness;

// The scripts the chain calls itself, in its order (the loaded or empty project between GetRegs and
// CrashHandler).
std::vector<std::string> ChainSteps(const std::string& project)
{
    return {"InitializeGame", "loginit", "QorVarsInit", "InitSaveVars", "SetFont", "InitZoom", "SettingsLoad",
        "ScreenInit", "SetAddresses", "LibraryInit", "AssetsDataInit", "UIColorsInit", "UIUnitsInit", "UIDataInit",
        "UICreate", "InputBoxInit", "TooltipsInit", "ToolbarInit", "ActionHistoryInit", "ModulesInit", "GetRegs",
        project, "CrashHandler", "SaveState", "ModuleNamInit"};
}

// The steps, then the clean exit's crash check of the Game End.
std::vector<std::string> AndTheEnd(std::vector<std::string> steps)
{
    steps.push_back("CrashHandler");
    return steps;
}

// The traced script calls that are chain steps, in the order they ran.
std::vector<std::string> TracedSteps(const std::string& output, const std::vector<std::string>& steps)
{
    std::vector<std::string> traced;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const std::string prefix = "script call = krl_Script_";
        if (line.rfind(prefix, 0) != 0)
            continue;
        const std::string name = line.substr(prefix.size());
        for (const std::string& step : steps) {
            if (step == name)
                traced.push_back(name);
        }
    }
    return traced;
}

TEST_F(StartUp, RunsEveryStepOnceInOrderAndMovesToTheEditorRoom)
{
    ExpectCleanRun(Run(
        [](int frame) {
            if (frame == 2) {
                EXPECT_EQ(Run_CurrentRoomIndex(), qor::room::rm_editor);
            }
            return frame < 2;
        },
        {"-trace"}));
    // The new project decodes its registers itself and sets up the current module again.
    std::vector<std::string> expected = ChainSteps("NewQOR");
    expected.insert(std::find(expected.begin(), expected.end(), "NewQOR") + 1, {"GetRegs", "ModuleNamInit"});
    EXPECT_EQ(TracedSteps(DebugOutput(), ChainSteps("NewQOR")), AndTheEnd(expected));
}

// The program's own tutorial, as the build writes it beside the program: a new project's registers
// (background and sprites drawn, sprites on page 1), its words on the screen, nothing unsaved and no
// path, so a save asks where to.
TEST_F(StartUp, OpensTheShippedTutorialWhenItIsThere)
{
    std::filesystem::create_directories(root + "/program/bins");
    std::filesystem::copy_file(VORNALT_TUTORIAL_PROJECT, root + "/program/bins/SampleProj-001.qor");
    ExpectCleanRun(Run(
        [](int) {
            EXPECT_EQ(g.projname(), "Vornalt Tutorial");
            EXPECT_EQ(g.reg_ppuctrl(), 8);
            EXPECT_EQ(g.reg_ppumask(), 30);
            EXPECT_TRUE(g.drawbg());
            EXPECT_TRUE(g.drawsprites());
            EXPECT_EQ(g.sprbank(), 1);
            EXPECT_EQ(g.bgcolor(), 15);
            // "WELCOME TO VORNALT" from column 7 of row 4: W is the first tile after the blank one.
            EXPECT_EQ(AppHarness::BufferBytes(g.buffer_nam_nes())[4 * 32 + 7], 1);
            EXPECT_FALSE(g.qorunsaved());
            EXPECT_EQ(g.projpath(), -1);
            return false;
        },
        {"-trace"}));
    EXPECT_EQ(TracedSteps(DebugOutput(), ChainSteps("LoadQorFile")), AndTheEnd(ChainSteps("LoadQorFile")));
}

// "Reload tutorial" asks nothing and drops the changes, but as an undo level of its own: one Undo
// brings the drawing back.
TEST_F(StartUp, TheReloadedTutorialIsAnUndoLevel)
{
    std::filesystem::create_directories(root + "/program/bins");
    std::filesystem::copy_file(VORNALT_TUTORIAL_PROJECT, root + "/program/bins/SampleProj-001.qor");
    constexpr int CELL = 100;  // a blank cell of the tutorial's screen
    const auto cell = [] { return AppHarness::BufferBytes(g.buffer_nam_nes())[CELL]; };
    ExpectCleanRun(Run([&](int frame) {
        if (frame == 1) {
            krl::bytes(g.buffer_nam_nes())[CELL] = 9;
            krl::CallScript(SaveTrue);
        }
        if (frame == 2)
            krl::CallScript(BtScrReloadTutorial);
        if (frame == 3) {
            EXPECT_EQ(cell(), 0);
            EXPECT_EQ(g.projname(), "Vornalt Tutorial");
            krl::CallScript(Undo);
        }
        if (frame == 4) {  // the level is loaded at the end of the Undo's step
            EXPECT_EQ(cell(), 9);
        }
        return frame < 4;
    }));
}

TEST_F(StartUp, ASampleThatDoesNotLoadGivesAnEmptyProject)
{
    WriteFile(root + "/program/bins/SampleProj-001.qor", "sample");
    ExpectCleanRun(Run(
        [](int) {
            EXPECT_EQ(g.projname(), "Untitled Project");
            EXPECT_EQ(g.historypos(), 0);
            return false;
        },
        {"-trace"}));
    // The empty project decodes its registers itself and sets up the current module again.
    std::vector<std::string> expected = ChainSteps("LoadQorFile");
    expected.insert(std::find(expected.begin(), expected.end(), "LoadQorFile") + 1, {"GetRegs", "ModuleNamInit"});
    EXPECT_EQ(TracedSteps(DebugOutput(), ChainSteps("LoadQorFile")), AndTheEnd(expected));
}

TEST_F(StartUp, SetsTheChainsOwnVariables)
{
    ExpectCleanRun(RunInFrame([] {
        EXPECT_EQ(g.programversion(), "0.206");
        EXPECT_TRUE(g.useoldmtt());
        EXPECT_TRUE(g.public_());
        EXPECT_FALSE(g.debug());
        EXPECT_FALSE(g.historyfeedback());
        // The chain's 0, counted once by the first frame's Step.
        EXPECT_EQ(g.framecount(), 1);
        EXPECT_FALSE(g.qorunsaved());
        EXPECT_FALSE(g.logging());
        // The first snapshot's position, lowered by one to name it.
        EXPECT_EQ(g.historypos(), 0);
        EXPECT_EQ(krl::ds_list_size(g.actionhistory()).Real(), 1);
        EXPECT_EQ(Variable("public").Raw().Kind(), krl::Value(true).Raw().Kind());
        // krl_release_mode(not public): the shipped build keeps the runtime's checks.
        EXPECT_TRUE(Platform_State().runtimeChecks);
    }));
}

TEST_F(StartUp, APublicBuildLeavesAnEmptyLogFileNamedAfterTheDay)
{
    std::string name;
    ExpectCleanRun(RunInFrame([&] { name = g.logfilepath(); }));
    ASSERT_EQ(name.rfind("log-", 0), 0u) << name;
    // The day number with two decimals.
    const std::string day = name.substr(4, name.size() - 8);
    EXPECT_EQ(name.substr(name.size() - 4), ".txt");
    ASSERT_GE(day.size(), 4u);
    EXPECT_EQ(day[day.size() - 3], '.') << name;
    EXPECT_TRUE(std::filesystem::is_regular_file(root + "/save/" + name));
    EXPECT_EQ(SaveFile(name), "");
}

TEST_F(StartUp, ABuildThatIsNotPublicLogsToTheFileAndKeepsTheHistoryFeedback)
{
    SetPublic(false);
    std::string name;
    ExpectCleanRun(RunInFrame([&] {
        name = g.logfilepath();
        EXPECT_FALSE(g.public_());
        EXPECT_TRUE(g.historyfeedback());
        EXPECT_TRUE(g.logging());
        EXPECT_FALSE(g.debug());
        EXPECT_FALSE(Platform_State().runtimeChecks);
    }));
    const std::string text = SaveFile(name);
    EXPECT_EQ(text.rfind("0: Qor log file ", 0), 0u) << text;
}

}  // namespace
