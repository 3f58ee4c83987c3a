// The nametable module through the real program on an X server of its own: xdotool clicks the
// nametable switch and the background-table switch, the screen read back after each click shows the
// nametable and CHR page then in force, and the window closed through the window manager ends in
// Game End's question and save dialog, answered in turn; the saved project's register block keeps
// both choices.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "MenuClickScenario.h"
#include "PlaybackScenario.h"
#include "ScenarioFiles.h"
#include "Screenshot.h"
#include "document/kernels/DefaultPalettes.h"
#include "oam/SpriteImagesReference_test.h"

namespace {

// The view's top-left corner in the room: (workspace_x, workspace_y) of shell/kernels/Layout.h, 256
// x 240 at zoom 1. The column from right_area_x 549, 102 wide, its rows from workspace_y
// (nametable/kernels/NamLayout.h, the released program): the nametable switch at + 62, "BG CHR" at
// + 76, each 13 high.
constexpr int VIEW_X = 35, VIEW_Y = 42, VIEW_W = 256, VIEW_H = 240;
constexpr int COLUMN_X = 600, NAMETABLE_SWITCH_Y = 42 + 62 + 6, BACKGROUND_BANK_Y = 42 + 76 + 6;
// A screen place below the column, over no widget.
constexpr int AWAY_X = PlaybackScenario::START_X + PlaybackScenario::START_ZOOM * COLUMN_X,
              AWAY_Y = PlaybackScenario::START_Y + PlaybackScenario::START_ZOOM * 300;

// What the view must show of a new project's palettes: entry n in the system colour of palette byte
// n, value 0 in the shared background colour.
class ExpectedView {
public:
    ExpectedView(const std::vector<uint8_t>& chr, const std::vector<uint8_t>& nametables)
        : m_chr(chr), m_nametables(nametables)
    {
        for (size_t entry = 0; entry < m_colours.size(); ++entry)
            m_colours[entry] = Rgb(qor::document::DEFAULT_SYSTEM_PALETTE[qor::document::DEFAULT_PALETTE[entry]]);
    }
    // The first view pixel, column-major from the top-left, that differs on the screen, as text;
    // empty when all match. Each view pixel is the top-left of its 2 x 2 block on the screen.
    std::string FirstDifference(const Screenshot& screen, int nametable, int page) const
    {
        const std::vector<uint8_t> plane = reference::ColouredNametables(m_chr, page, m_nametables, m_colours);
        const int left = 256 * (nametable % 2), top = 240 * (nametable / 2);
        const uint32_t backdrop = Packed(m_colours[0]);
        for (int y = 0; y < VIEW_H; ++y) {
            for (int x = 0; x < VIEW_W; ++x) {
                const int sx = PlaybackScenario::START_X + PlaybackScenario::START_ZOOM * (VIEW_X + x);
                const int sy = PlaybackScenario::START_Y + PlaybackScenario::START_ZOOM * (VIEW_Y + y);
                const uint8_t* pixel = &plane[static_cast<size_t>((top + y) * 512 + left + x) * 4];
                const uint32_t expected = pixel[3] == 0 ? backdrop : Packed({pixel[0], pixel[1], pixel[2]});
                if (!screen.Holds(sx, sy))
                    return "no screen pixel at " + std::to_string(sx) + ", " + std::to_string(sy);
                if (screen.At(sx, sy) != expected) {
                    std::ostringstream text;
                    text << "view (" << x << ", " << y << "): " << std::hex << screen.At(sx, sy) << " for " << expected;
                    return text.str();
                }
            }
        }
        return {};
    }

private:
    static reference::Rgb Rgb(uint32_t colour)
    {
        return {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8), static_cast<uint8_t>(colour)};
    }
    static uint32_t Packed(reference::Rgb colour)
    {
        return static_cast<uint32_t>(colour.red) << 16 | static_cast<uint32_t>(colour.green) << 8 | colour.blue;
    }
    std::vector<uint8_t> m_chr, m_nametables;
    reference::ColourTable m_colours{};
};

class NametableScenarios : public MenuClickScenario {
protected:
    // Waits until the screen shows the view expected, or the time is up: the last difference seen.
    std::string WaitForView(const ExpectedView& view, int nametable, int page)
    {
        const std::filesystem::path dump = Beside("screen.xwd");
        std::string difference = "no screen read";
        PlaybackScenario::WaitUntil([&] {
            scenario.OnDisplay("xwd -root -silent -out " + dump.string());
            difference = view.FirstDifference(Screenshot(ReadAll(dump)), nametable, page);
            return difference.empty();
        });
        return difference;
    }
};

// Background CHR, sprite CHR (the page "BG CHR" turns to) and four nametables imported; the switch
// twice, then "BG CHR" once; the window closed, Game End's question answered yes and the project
// saved: base nametable 2, the background table at $1000.
TEST_F(NametableScenarios, TheSwitchesShowTheirNametableAndPageAndTheClosedWindowSavesThem)
{
    const std::vector<uint8_t> backgroundChr = RandomBytes(4096, 1), spriteChr = RandomBytes(4096, 2);
    std::vector<uint8_t> chr = backgroundChr;
    chr.insert(chr.end(), spriteChr.begin(), spriteChr.end());
    const std::vector<uint8_t> nametables = RandomBytes(4096, 3);
    const std::filesystem::path project = Beside("switched.qor");
    const std::vector<std::filesystem::path> answers = {WriteFile(Beside("background.chr"), backgroundChr),
        WriteFile(Beside("sprites.chr"), spriteChr), WriteFile(Beside("four.nam"), nametables), "yes", project};
    ASSERT_TRUE(StartWith(answers)) << scenario.Output() << scenario.LastPlace();

    // Chrs: 1 "Import Background CHR", 3 "Import Sprites CHR"; Nams: 1 "Import Binary".
    Click(MenuEntry(CHRS_MENU, 1));
    ASSERT_TRUE(scenario.WaitForDialogs(1));
    Click(MenuEntry(CHRS_MENU, 3));
    ASSERT_TRUE(scenario.WaitForDialogs(2));
    Click(MenuEntry(NAMS_MENU, 1));
    ASSERT_TRUE(scenario.WaitForDialogs(3));
    // View 3 "Grid" takes the guide grid from its default off the view, whose pixels it would cover;
    // then the pointer leaves the view, so the tool's preview under it covers none either.
    Click(MenuEntry(VIEW_MENU, 3) + " mousemove " + std::to_string(AWAY_X) + " " + std::to_string(AWAY_Y));
    const ExpectedView view(chr, nametables);
    EXPECT_EQ(WaitForView(view, 0, 0), "") << "after the imports";

    const struct {
        int y;
        int nametable, page;
    } clicks[] = {{NAMETABLE_SWITCH_Y, 1, 0}, {NAMETABLE_SWITCH_Y, 2, 0}, {BACKGROUND_BANK_Y, 2, 1}};
    for (const auto& click : clicks) {
        // The pointer then leaves the switch, whose tooltip would stand over the view.
        Click(PlaybackScenario::ClickAt(COLUMN_X, click.y) + " mousemove " + std::to_string(AWAY_X) + " "
            + std::to_string(AWAY_Y));
        EXPECT_EQ(WaitForView(view, click.nametable, click.page), "")
            << "nametable " << click.nametable << ", page " << click.page;
    }

    // Openbox closes the active window on Alt+F4, as a user closes it; a key the program was not ready
    // for is given again until the save comes.
    ASSERT_TRUE(scenario.StartWindowManager()) << scenario.LastPlace();
    const auto saved = [](const std::string& bytes) { return ProjectAsset(bytes, REGISTERS).size() == 32; };
    std::string file;
    for (int attempt = 0; attempt < 6 && !saved(file); ++attempt) {
        scenario.OnDisplay("xdotool search --name Vornaltskeppingrove windowactivate --sync key alt+F4");
        file = scenario.WaitForFile(project, saved, std::chrono::seconds(10));
    }
    const std::string registers = ProjectAsset(file, REGISTERS);
    ASSERT_EQ(registers.size(), 32u) << scenario.Output();
    const auto control = static_cast<uint8_t>(registers[0]);
    EXPECT_EQ(control & 0x03, 2) << "base nametable";
    EXPECT_EQ(control & 0x10, 0x10) << "background pattern table at $1000";
    EXPECT_EQ(control & 0x08, 0x08) << "the sprite table left as it was";
}

}  // namespace
