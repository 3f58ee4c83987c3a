// The paint bucket and the colour swap driven through the real program on an X server of its own,
// ending in the project file the program saved.
//
// Places are room coordinates of the 640 x 360 surface (the window at zoom 2): the Chrs menu (x 170,
// y 19) and its first entry (y 32) import a CHR page; the CHR tab at (200, 34); the palette panel's
// entry 3 of sub-palette 0 at (74, 320); the page view from (292, 42) (middle_area_x, workspace_y,
// shell/kernels/Layout.h) at zoom 2; File's entry 4 (x 16) saves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PlaybackScenario.h"

namespace {

constexpr int MENU_Y = 19, FILE_MENU = 16, CHRS_MENU = 170, CHR_TAB = 200, TAB_Y = 34;
constexpr int ENTRY_3_X = 74, BG_ENTRIES_Y = 320;
constexpr int VIEW_X = 292, VIEW_Y = 42, VIEW_ZOOM = 2;
constexpr size_t PROJECT_BYTES = 21148;

std::string MenuEntry(int title, int entry)
{
    return PlaybackScenario::ClickAt(title, MENU_Y) + " "
        + PlaybackScenario::ClickAt(title + 40, 32 + 13 * (entry - 1));
}

// The middle of page pixel (x, y) in the page view.
std::string ClickOnPage(int x, int y)
{
    return PlaybackScenario::ClickAt(VIEW_X + VIEW_ZOOM * x + 1, VIEW_Y + VIEW_ZOOM * y + 1);
}

// A page whose tile 0 holds colour `first` and every other tile colour `rest`: each tile's two planes.
std::vector<uint8_t> TwoAreasPage(int first, int rest)
{
    std::vector<uint8_t> page(4096, 0);
    for (size_t tile = 0; tile < 256; ++tile) {
        const int colour = tile == 0 ? first : rest;
        std::fill_n(page.begin() + static_cast<std::ptrdiff_t>(16 * tile), 8, uint8_t(colour & 1 ? 0xFF : 0));
        std::fill_n(page.begin() + static_cast<std::ptrdiff_t>(16 * tile + 8), 8, uint8_t(colour & 2 ? 0xFF : 0));
    }
    return page;
}

bool Holds(const std::string& file, const std::vector<uint8_t>& bytes)
{
    return file.size() == PROJECT_BYTES && file.find(std::string(bytes.begin(), bytes.end())) != std::string::npos;
}

class BucketScenarios : public ::testing::Test {
protected:
    PlaybackScenario scenario{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

// A page of colour-1 and colour-2 areas; colour 3 picked; F and a press on the left half: the
// contiguous fill paints the left half 3, saved. Then W and a press on the right half: colours 2 and
// 3 swap over the page, saved again: left 2, right 3.
TEST_F(BucketScenarios, TheBucketFloodsTheClickedAreaAndTheSwapExchangesTwoColours)
{
    const std::filesystem::path chr = scenario.SaveArea().parent_path() / "areas.chr";
    const std::vector<uint8_t> areas = TwoAreasPage(1, 2);
    std::ofstream(chr, std::ios::binary).write(reinterpret_cast<const char*>(areas.data()), areas.size());
    const std::filesystem::path project = scenario.SaveArea().parent_path() / "filled.qor";
    ASSERT_TRUE(scenario.StartXServer(1600, 900));
    scenario.AnswerFileDialogsInTurn({chr, project, project});
    scenario.StartLive();
    ASSERT_TRUE(scenario.WaitForStart()) << scenario.Output();
    ASSERT_TRUE(scenario.WaitForWindowAtItsStart()) << scenario.LastPlace();

    scenario.OnDisplay("xdotool " + MenuEntry(CHRS_MENU, 1));
    ASSERT_TRUE(scenario.WaitForDialogs(1));
    scenario.OnDisplay("xdotool " + PlaybackScenario::ClickAt(CHR_TAB, TAB_Y) + " "
        + PlaybackScenario::ClickAt(ENTRY_3_X, BG_ENTRIES_Y) + " key f sleep 0.5 " + ClickOnPage(3, 3) + " sleep 2 "
        + MenuEntry(FILE_MENU, 4));
    ASSERT_TRUE(scenario.WaitForDialogs(2));
    const std::string filled = scenario.WaitForFile(
        project, [](const std::string& bytes) { return Holds(bytes, TwoAreasPage(3, 2)); }, std::chrono::seconds(30));
    ASSERT_TRUE(Holds(filled, TwoAreasPage(3, 2))) << scenario.Output();

    scenario.OnDisplay("xdotool key w sleep 0.5 " + ClickOnPage(100, 25) + " " + MenuEntry(FILE_MENU, 4));
    const std::string swapped = scenario.WaitForFile(
        project, [](const std::string& bytes) { return Holds(bytes, TwoAreasPage(2, 3)); }, std::chrono::seconds(30));
    EXPECT_TRUE(Holds(swapped, TwoAreasPage(2, 3))) << scenario.Output();
}

}  // namespace
