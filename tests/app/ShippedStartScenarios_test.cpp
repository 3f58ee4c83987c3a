// The editor as it ships, clicked through on the real program: the tutorial project open, the default
// tool; per module a first press with every tool on its canvas, and every menu opened and closed by its
// title. The program runs on, and the project it saves at the end is whole and still the tutorial.
//
// Places are room coordinates of the 640 x 360 surface, the window at zoom 2 (PlaybackScenario.h).

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "MenuClickScenario.h"
#include "ScenarioFiles.h"
#include "Screenshot.h"
#include "document/Nes.h"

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

// The nametable module's "Randomize NAM", in the widget column from right_area_x 549 (the module's
// third group, shell/kernels/Layout.h); File's last entry, "Exit".
constexpr int RANDOMIZE_X = 590, RANDOMIZE_Y = 144, EXIT = 12;

// A damaged project named on the command line: while its warning is up, a click on "Randomize NAM"
// is only the click that closes it. The tutorial, as it was, is what the editor then saves.
TEST_F(ShippedStartScenarios, UnderAMessageAClickOnAModuleButtonChangesNothing)
{
    const std::filesystem::path damaged = WriteFile(Beside("x.qor"), RandomBytes(4096, 7));
    const std::filesystem::path project = Beside("after the message.qor");
    ASSERT_TRUE(scenario.StartXServer(1600, 900)) << scenario.LastPlace();
    scenario.AnswerFileDialogsInTurn({project});
    scenario.StartLive({damaged.string()});
    ASSERT_TRUE(scenario.WaitForStart() && scenario.WaitForWindowAtItsStart())
        << scenario.Output() << scenario.LastPlace();
    Click(PlaybackScenario::ClickAt(RANDOMIZE_X, RANDOMIZE_Y));
    const std::string saved = SaveAs(project);
    ASSERT_EQ(saved.size(), PROJECT_BYTES) << "the message is still up: " << scenario.Output();
    EXPECT_EQ(ProjectAsset(saved, PPU_IMAGE), ProjectAsset(ReadAll(VORNALT_TUTORIAL_PROJECT), PPU_IMAGE))
        << "the click reached the button under the message";
}

// The sprite memory view under the sprite module, from oamp_x 383 and palette_y 314, 256 by 16 (its
// two rows of 8x8 sprites); the sprite palette panel's colour $21, a CHR tile and a canvas place.
constexpr int MEMORY_X = 383, MEMORY_Y = 314, MEMORY_W = 256, MEMORY_H = 16;
constexpr int COLOUR_21_X = 95, SPRITE_ENTRIES_Y = 330, CHR_TILE_X = 300, CHR_TILE_Y = 50, CANVAS_X = 135,
              CANVAS_Y = 102;
// The popup's panel: the theme's darkest background.
constexpr uint32_t PANEL = 0x0A0A0A;

// A sprite placed and moved off the grid, then the pencil on the sprite screen: the alignment
// message covers the whole work area, the sprite memory view's grid included, in its panel colour.
TEST_F(ShippedStartScenarios, TheSpriteAlignmentMessageLiesAboveTheSpriteMemoryGrid)
{
    ASSERT_TRUE(StartWith({})) << scenario.Output() << scenario.LastPlace();
    Click("key Tab " + std::string(PlaybackScenario::SETTLE) + " "
        + PlaybackScenario::ClickAt(COLOUR_21_X, SPRITE_ENTRIES_Y) + " key q " + PlaybackScenario::SETTLE + " "
        + PlaybackScenario::MoveTo(CHR_TILE_X, CHR_TILE_Y) + " " + PlaybackScenario::SETTLE + " mousedown 3 "
        + PlaybackScenario::SETTLE + " mouseup 3 " + PlaybackScenario::SETTLE + " "
        + PlaybackScenario::ClickAt(CANVAS_X, CANVAS_Y) + " keydown Right " + PlaybackScenario::SETTLE + " keyup Right "
        + PlaybackScenario::SETTLE + " key b " + PlaybackScenario::SETTLE + " "
        + PlaybackScenario::ClickAt(CANVAS_X, CANVAS_Y) + " " + PlaybackScenario::MoveTo(CANVAS_X, 60));
    const std::filesystem::path dump = Beside("screen.xwd");
    std::string found;
    const bool covered = PlaybackScenario::WaitUntil([&] {
        scenario.OnDisplay("xwd -root -silent -out " + dump.string());
        const Screenshot screen(ReadAll(dump));
        found.clear();
        for (int y = 0; y < MEMORY_H * PlaybackScenario::START_ZOOM && found.empty(); ++y) {
            for (int x = 0; x < MEMORY_W * PlaybackScenario::START_ZOOM && found.empty(); ++x) {
                const int sx = PlaybackScenario::START_X + PlaybackScenario::START_ZOOM * MEMORY_X + x;
                const int sy = PlaybackScenario::START_Y + PlaybackScenario::START_ZOOM * MEMORY_Y + y;
                if (!screen.Holds(sx, sy) || screen.At(sx, sy) != PANEL)
                    found = "screen pixel " + std::to_string(sx) + ", " + std::to_string(sy);
            }
        }
        return found.empty();
    });
    EXPECT_TRUE(covered) << "not the message's panel at " << found << scenario.Output();
    EXPECT_TRUE(scenario.Running()) << scenario.Output();
}

// Saved into a folder of its own, the program left by File > Exit and started again: Open Project
// (Ctrl+O) starts in that folder, as the preferences kept it.
TEST_F(ShippedStartScenarios, AfterARestartOpenStartsInTheSavedProjectsFolder)
{
    const std::filesystem::path folder = Beside("projects");
    std::filesystem::create_directories(folder);
    const std::filesystem::path project = folder / "kept.qor";
    ASSERT_TRUE(StartWith({project})) << scenario.Output() << scenario.LastPlace();
    ASSERT_EQ(SaveAs(project).size(), PROJECT_BYTES) << scenario.Output();
    ASSERT_TRUE(scenario.WaitForDialogs(1));
    Click(MenuEntry(FILE_MENU, EXIT));
    ASSERT_TRUE(PlaybackScenario::WaitUntil([&] { return !scenario.Running(); })) << "File > Exit did not end it";

    scenario.StartLive();
    ASSERT_TRUE(scenario.WaitForStart() && scenario.WaitForWindowAtItsStart())
        << scenario.Output() << scenario.LastPlace();
    Click("key ctrl+o");
    ASSERT_TRUE(scenario.WaitForDialogs(2)) << scenario.Output();
    const std::vector<std::string> asked = scenario.DialogsAsked();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[1].find("--filename=" + folder.string() + "/"), std::string::npos) << asked[1];
}

}  // namespace
