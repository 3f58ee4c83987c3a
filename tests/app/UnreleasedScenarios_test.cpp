// The modules a build that is not public shows, clicked through on the real program of such a build
// (VORNALT_PUBLIC off): the metatile module entered by its tab, which a public build does not have,
// and the window's picture (F11) saved before and after its "Generate".
//
// Places are room coordinates of the 640 x 360 surface: the "Mtt" tab right of "Palette", measured on
// the running program (in a public build "Prev" lies there); "Generate" at the top of the right-hand
// column (x 549 to 638, y 42 to 55); the module's grid of metatiles from (workspace_x 35, workspace_y
// 42 + 16), as wide as the canvas (256).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "MenuClickScenario.h"
#include "commands/PngFile_test.h"

namespace {

const auto ClickAt = PlaybackScenario::ClickAt;

class UnreleasedScenarios : public MenuClickScenario {
protected:
    UnreleasedScenarios() : MenuClickScenario(PlaybackScenario::StartsOn::ShippedTutorial) { }

    // The window's picture saved through F11's dialog, the pointer away from every widget first.
    Picture Screenshot(const std::filesystem::path& path, int dialogs)
    {
        Click(PlaybackScenario::MoveTo(AWAY_X, AWAY_Y) + " sleep 1 key F11");
        EXPECT_TRUE(scenario.WaitForDialogs(dialogs)) << scenario.Output();
        Picture picture;
        PlaybackScenario::WaitUntil([&] { return (picture = ReadPng(path.string())).width > 0; });
        return picture;
    }

    static constexpr int AWAY_X = 600, AWAY_Y = 250;
};

constexpr int METATILE_TAB = 289;
constexpr int GENERATE_X = 590, GENERATE_Y = 48;
constexpr int GRID_LEFT = 35, GRID_TOP = 58, GRID_RIGHT = 290, GRID_BOTTOM = 280;

// The colours (RGBA as one number) of the grid's part of a window picture.
std::set<uint32_t> GridColours(const Picture& picture)
{
    std::set<uint32_t> colours;
    const int scale = picture.width / 640;
    for (int y = GRID_TOP * scale; y <= GRID_BOTTOM * scale; ++y)
        for (int x = GRID_LEFT * scale; x <= GRID_RIGHT * scale; ++x) {
            uint32_t colour = 0;
            std::memcpy(&colour, &picture.rgba[4 * (static_cast<size_t>(y) * picture.width + x)], 4);
            colours.insert(colour);
        }
    return colours;
}

// The tutorial's set starts empty: the grid is bare. Generated from the tutorial's nametable, its
// lettered blocks fill it.
TEST_F(UnreleasedScenarios, GenerateFillsTheMetatileModulesGridFromTheNametable)
{
    const std::filesystem::path before = Beside("before.png"), after = Beside("after.png");
    ASSERT_TRUE(StartWith({before, after})) << scenario.Output() << scenario.LastPlace();
    Click(ClickAt(METATILE_TAB, TAB_Y));
    const Picture bare = Screenshot(before, 1);
    ASSERT_GE(bare.width, 640) << scenario.Output();
    EXPECT_EQ(GridColours(bare).size(), 1u) << "the grid holds something before Generate";

    Click(ClickAt(GENERATE_X, GENERATE_Y));
    const Picture generated = Screenshot(after, 2);
    ASSERT_EQ(generated.width, bare.width) << scenario.Output();
    EXPECT_GT(GridColours(generated).size(), 1u) << "the grid stays bare";
}

}  // namespace
