// The editor as it ships, clicked through on the real program: the tutorial project open, the default
// tool; per module a first press with every tool on its canvas, and every menu opened and closed by its
// title. The program runs on, and the project it saves at the end is whole and still the tutorial.
//
// Places are room coordinates of the 640 x 360 surface, the window at zoom 2 (PlaybackScenario.h).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuClickScenario.h"

namespace {

// The tools' keys in the tool table's order (tools/kernels/ToolTable.h): pencil, select, bucket,
// colour picker, sprite, tile, zoom, TBL, pan, line, write, rectangle, ellipse. The sprite tool
// takes only the sprite module; elsewhere its key leaves the tool as it was.
const std::vector<std::string> TOOL_KEYS = {"p", "s", "b", "a", "q", "f", "i", "t", "z", "l", "w", "r", "e"};

struct Module {
    const char* name;
    int tabX;  // 0: the module the program starts on
    int canvasX, canvasY;
};

class ShippedStartScenarios : public MenuClickScenario {
protected:
    ShippedStartScenarios() : MenuClickScenario(PlaybackScenario::StartsOn::ShippedTutorial) { }

    // Saved through File, Save As: the whole file, still the tutorial, with the program running.
    void ExpectTheTutorialSavedWhole(const std::filesystem::path& project)
    {
        const std::string saved = SaveAs(project);
        EXPECT_EQ(saved.size(), PROJECT_BYTES) << scenario.Output();
        EXPECT_NE(ProjectAsset(saved, PROJECT_NAME).find("Vornalt Tutorial"), std::string::npos);
        EXPECT_TRUE(scenario.Running()) << scenario.Output();
        EXPECT_EQ(scenario.Output().find("will now close"), std::string::npos) << scenario.Output();
    }
};

class ShippedStartTools : public ShippedStartScenarios, public ::testing::WithParamInterface<Module> { };

// A short drag of each tool in turn (a click is a drag of none), Escape after each so a selection or
// a tool's popup goes before the next key.
TEST_P(ShippedStartTools, EveryToolsFirstPressOnTheCanvas)
{
    const Module module = GetParam();
    const std::filesystem::path project = Beside("tools.qor");
    ASSERT_TRUE(StartWith({project})) << scenario.Output() << scenario.LastPlace();
    std::string clicks = module.tabX == 0 ? "" : PlaybackScenario::ClickAt(module.tabX, TAB_Y) + " ";
    for (const std::string& key : TOOL_KEYS)
        clicks += "key " + key + " sleep 0.3 " + PlaybackScenario::MoveTo(module.canvasX, module.canvasY)
            + " sleep 0.3 mousedown 1 sleep 0.5 " + PlaybackScenario::MoveTo(module.canvasX + 9, module.canvasY + 5)
            + " sleep 0.4 mouseup 1 sleep 0.5 key Escape sleep 0.3 ";
    Click(clicks);
    ASSERT_TRUE(scenario.Running()) << scenario.Output();
    ExpectTheTutorialSavedWhole(project);
}

// On the nametable module, the sprite screen and the CHR page (oam/OamModule.cpp's and the modules'
// areas: a canvas pixel away from the views' edges).
INSTANTIATE_TEST_SUITE_P(Modules, ShippedStartTools,
    ::testing::Values(Module{"Nametable", 0, 150, 150}, Module{"Sprites", 145, 135, 102},
        Module{"Chr", MenuClickScenario::CHR_TAB, 330, 120}),
    [](const ::testing::TestParamInfo<Module>& info) { return std::string(info.param.name); });

// Each title's drop-down opened and closed again by a second click on the title.
TEST_F(ShippedStartScenarios, EveryMenuOpensAndClosesByItsTitle)
{
    const std::filesystem::path project = Beside("menus.qor");
    ASSERT_TRUE(StartWith({project})) << scenario.Output() << scenario.LastPlace();
    std::string clicks;
    for (const int title : {FILE_MENU, EDIT_MENU, VIEW_MENU, NAMS_MENU, OAM_MENU, CHRS_MENU, COLORS_MENU, HELP_MENU,
             MISC_MENU})
        clicks += PlaybackScenario::ClickAt(title, MENU_Y) + " " + PlaybackScenario::ClickAt(title, MENU_Y) + " ";
    Click(clicks);
    ExpectTheTutorialSavedWhole(project);
}

}  // namespace
