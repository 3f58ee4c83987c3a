// The write tool driven through the real program on an X server of its own: tiles clicked on the
// CHR view in a run across a row's end, and the saved project holding the nametable that follows.
//
// Places are room coordinates of the 640 x 360 surface (the window at (160, 90), zoom 2, as in the
// other scenarios). On the nametable tab the nametable view starts at (35, 42) at zoom 1 and the
// CHR view at (292, 42) at zoom 2; the option bar's second column at x 120, y 286, its switches
// 84 wide (shell/kernels/Layout.h). The menu and entry places are FeatureScenarios'.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "PlaybackScenario.h"

namespace {

constexpr int MENU_Y = 19, FILE_MENU = 16;
constexpr int NAM_X = 35, NAM_Y = 42, CHR_X = 292, CHR_Y = 42, CHR_ZOOM = 2;
constexpr int ASSIGN_KEYS_X = 160, ASSIGN_KEYS_Y = 292;
constexpr size_t PROJECT_BYTES = 21148;

std::string MenuEntry(int title, int entry)
{
    return PlaybackScenario::ClickAt(title, MENU_Y) + " "
        + PlaybackScenario::ClickAt(title + 40, 32 + 13 * (entry - 1));
}

std::string ClickChrTile(int tile)
{
    return PlaybackScenario::ClickAt(CHR_X + (tile % 16 * 8 + 4) * CHR_ZOOM, CHR_Y + (tile / 16 * 8 + 4) * CHR_ZOOM);
}

std::string AtCell(int column, int row)
{
    return "mousemove "
        + std::to_string(PlaybackScenario::START_X + PlaybackScenario::START_ZOOM * (NAM_X + column * 8 + 4)) + " "
        + std::to_string(PlaybackScenario::START_Y + PlaybackScenario::START_ZOOM * (NAM_Y + row * 8 + 4))
        + " sleep 0.4";
}

// A right-button drag from one nametable cell to another (a click when both are the same).
std::string RightDrag(int c1, int r1, int c2, int r2)
{
    return AtCell(c1, r1) + " mousedown 3 sleep 0.6 " + AtCell(c2, r2) + " sleep 0.6 mouseup 3 sleep 0.8";
}

TEST(WriteScenarios, ClickedTilesRunAcrossARowEndIntoTheSavedNametable)
{
    PlaybackScenario scenario("write");
    const std::filesystem::path project = scenario.SaveArea().parent_path() / "written.qor";
    ASSERT_TRUE(scenario.StartXServer(1600, 900));
    scenario.AnswerFileDialogsInTurn({project});
    scenario.StartLive();
    ASSERT_FALSE(
        scenario.WaitForFile("preferences.dat", [](const std::string& bytes) { return !bytes.empty(); }).empty());
    ASSERT_TRUE(scenario.WaitForWindowAtItsStart()) << scenario.Output() << scenario.LastPlace();
    // The write tool by its key starts assigning keys, the map being empty; its switch turned off,
    // a right click makes cell (31, 5) the one selected cell, and with the click direction right (its
    // start) tiles 1 and 2 clicked on the CHR view go to (31, 5) and, past the row's end, (0, 6).
    scenario.OnDisplay("xdotool key t sleep 1 " + PlaybackScenario::ClickAt(ASSIGN_KEYS_X, ASSIGN_KEYS_Y) + " "
        + RightDrag(31, 5, 31, 5) + " " + ClickChrTile(1) + " " + ClickChrTile(2) + " " + MenuEntry(FILE_MENU, 4));
    std::vector<uint8_t> tiles(960, 0);
    tiles[5 * 32 + 31] = 1;
    tiles[6 * 32 + 0] = 2;
    const std::string nametable(tiles.begin(), tiles.end());
    const std::string saved = scenario.WaitForFile(
        project, [&](const std::string& bytes) { return bytes.size() == PROJECT_BYTES; }, std::chrono::seconds(30));
    EXPECT_EQ(saved.size(), PROJECT_BYTES) << scenario.Output() << scenario.LastPlace();
    EXPECT_NE(saved.find(nametable), std::string::npos) << "the nametable's tiles";
}

}  // namespace
