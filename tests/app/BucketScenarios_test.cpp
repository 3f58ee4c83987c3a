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
#include <string>
#include <vector>

#include "MenuClickScenario.h"
#include "ScenarioFiles.h"

namespace {

constexpr int VIEW_X = 292, VIEW_Y = 42, VIEW_ZOOM = 2;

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
    return file.size() == MenuClickScenario::PROJECT_BYTES
        && file.find(std::string(bytes.begin(), bytes.end())) != std::string::npos;
}

using BucketScenarios = MenuClickScenario;

// A page of colour-1 and colour-2 areas; colour 3 picked; F and a press on the left half: the
// contiguous fill paints the left half 3, saved. Then W and a press on the right half: colours 2 and
// 3 swap over the page, saved again: left 2, right 3.
TEST_F(BucketScenarios, TheBucketFloodsTheClickedAreaAndTheSwapExchangesTwoColours)
{
    const std::filesystem::path chr = WriteFile(Beside("areas.chr"), TwoAreasPage(1, 2));
    const std::filesystem::path project = Beside("filled.qor");
    ASSERT_TRUE(StartWith({chr, project, project})) << scenario.Output() << scenario.LastPlace();

    Click(MenuEntry(CHRS_MENU, 1));
    ASSERT_TRUE(scenario.WaitForDialogs(1));
    Click(PlaybackScenario::ClickAt(CHR_TAB, TAB_Y) + " " + PlaybackScenario::ClickAt(ENTRY_3_X, BG_ENTRIES_Y)
        + " key f sleep 0.5 " + ClickOnPage(3, 3) + " sleep 2 " + MenuEntry(FILE_MENU, SAVE_AS));
    ASSERT_TRUE(scenario.WaitForDialogs(2));
    const std::string filled
        = scenario.WaitForFile(project, [](const std::string& bytes) { return Holds(bytes, TwoAreasPage(3, 2)); });
    ASSERT_TRUE(Holds(filled, TwoAreasPage(3, 2))) << scenario.Output();

    Click("key w sleep 0.5 " + ClickOnPage(100, 25) + " " + MenuEntry(FILE_MENU, SAVE_AS));
    const std::string swapped
        = scenario.WaitForFile(project, [](const std::string& bytes) { return Holds(bytes, TwoAreasPage(2, 3)); });
    EXPECT_TRUE(Holds(swapped, TwoAreasPage(2, 3))) << scenario.Output();
}

}  // namespace
