// The view keys played into the real program: G switches the guide grid and F8 the theme, which is
// saved at once, so the preferences file the program writes shows both. And the editing keys typed
// into the running program on an X server of its own: held arrows move the picked sprites, Delete
// clears one, F12 and Ctrl+S write their files through the answered dialogs.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "MenuClickScenario.h"
#include "PlaybackRecording.h"
#include "PlaybackScenario.h"
#include "PreferenceList.h"

namespace {

constexpr int KEY_G = 'G', KEY_F8 = 0x77;

// The entries' places in the list: 0 is the format version.
constexpr size_t SHOWGRID = 12, THEME = 22;

TEST(HotkeyScenarios, GAndF8ReachTheGridAndTheSavedTheme)
{
    PlaybackScenario scenario("view-keys");
    PlaybackRecording recording;
    recording.Wait(5).PressKey(KEY_G).Wait(3).ReleaseKey(KEY_G).Wait(3).PressKey(KEY_F8).Wait(3).ReleaseKey(KEY_F8);
    recording.Wait(60);
    scenario.Start(recording);
    const std::string saved = scenario.WaitForFile("preferences.dat", [](const std::string& bytes) {
        const std::vector<double> numbers = DecodeList(bytes).numbers;
        return numbers.size() > THEME && numbers[THEME] == 1;
    });
    const std::vector<double> numbers = DecodeList(saved).numbers;
    ASSERT_GT(numbers.size(), THEME) << scenario.Output();
    EXPECT_EQ(numbers[THEME], 1) << "F8 from the first theme, saved at once";
    EXPECT_EQ(numbers[SHOWGRID], 0) << "G from the settings' default grid (2) wraps to off";
}

// On the sprite tab the screen view starts at (35, 42) at zoom 1 and the CHR view at (292, 42) at
// zoom 2 (oam/OamModule.cpp's areas); the tabs' row is y 34, the sprite tab at x 145.
constexpr int SPRITES_TAB = 145, TAB_Y = 34;
constexpr int SCREEN_X = 35, SCREEN_Y = 42, CHR_X = 292, CHR_Y = 42, CHR_ZOOM = 2;
constexpr uint32_t OAM_ASSET = 3;

const auto At = PlaybackScenario::MoveTo;

std::string AtTile(int tile)
{
    return At(CHR_X + (tile % 16 * 8 + 4) * CHR_ZOOM, CHR_Y + (tile / 16 * 8 + 4) * CHR_ZOOM);
}

// A press at `from`, the pointer moved to `to` while held, the release there; button 1 left, 3 right.
std::string Drag(const std::string& from, const std::string& to, int button)
{
    const std::string b = std::to_string(button);
    return from + " sleep 0.4 mousedown " + b + " sleep 0.6 " + to + " sleep 0.6 mouseup " + b + " sleep 0.8";
}

class HotkeyLiveScenarios : public MenuClickScenario {
protected:
    // The nametable view's part of the screen as xwd reads it: 256 x 240 room pixels from (35, 42).
    std::string ViewPixels()
    {
        const std::filesystem::path dump = Beside("screen.xwd");
        scenario.OnDisplay("xwd -root -silent -out " + dump.string());
        std::ifstream file(dump, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (bytes.size() < 100)
            return {};
        const auto field = [&](int index) {
            uint32_t value = 0;
            for (int k = 0; k < 4; ++k)
                value = value << 8 | static_cast<uint8_t>(bytes[static_cast<size_t>(index * 4 + k)]);
            return static_cast<size_t>(value);
        };
        // The header's size and colour-map entries, then rows of `field(12)` bytes.
        const size_t data = field(0) + 12 * field(19), row = field(12), pixel = field(11) / 8;
        std::string view;
        for (int y = 0; y < 240; ++y) {
            const size_t at = data + (PlaybackScenario::START_Y + PlaybackScenario::START_ZOOM * (SCREEN_Y + y)) * row
                + (PlaybackScenario::START_X + PlaybackScenario::START_ZOOM * SCREEN_X) * pixel;
            if (at + 512 * pixel > bytes.size())
                return {};
            view += bytes.substr(at, 512 * pixel);
        }
        return view;
    }
};

// With the sprite tool (Q), tiles 0x10 and 0x11 dropped on NES pixel (100, 50) become sprites 0 and
// 1, picked; Right held, then Shift+Down, moves both; tile 0x12 dropped at (60, 150) becomes sprite
// 2, picked, and Delete over the screen clears it. Tab to the nametable, the wheel up over its view,
// G, 3 and Ctrl+2; F12 answered with a PNG, Ctrl+S with the project.
TEST_F(HotkeyLiveScenarios, ArrowsMoveThePickedSpritesDeleteClearsOneAndTheExportKeysWriteTheirFiles)
{
    const std::filesystem::path png = Beside("canvas.png"), project = Beside("moved.qor");
    ASSERT_TRUE(StartWith({png, project})) << scenario.Output() << scenario.LastPlace();
    const std::string overScreen = At(SCREEN_X + 200, SCREEN_Y + 200);
    Click(PlaybackScenario::ClickAt(SPRITES_TAB, TAB_Y) + " key q sleep 0.5 " + Drag(AtTile(0x10), AtTile(0x11), 3)
        + " " + Drag(AtTile(0x10), At(SCREEN_X + 100, SCREEN_Y + 50), 1) + " " + overScreen
        + " sleep 0.4 keydown Right sleep 0.5 keyup Right sleep 0.4 keydown shift sleep 0.3 key Down sleep 0.3 keyup"
          " shift sleep 0.4 "
        + Drag(AtTile(0x12), AtTile(0x12), 3) + " " + Drag(AtTile(0x12), At(SCREEN_X + 60, SCREEN_Y + 150), 1) + " "
        + overScreen + " sleep 0.4 key Delete sleep 0.4 key Tab sleep 0.6 " + At(SCREEN_X + 128, SCREEN_Y + 120)
        + " sleep 0.6");
    const std::string plain = ViewPixels();
    Click("click 4");
    std::string zoomed;
    EXPECT_TRUE(PlaybackScenario::WaitUntil([&] { return (zoomed = ViewPixels()) != plain; }))
        << "the wheel zooms the view";
    Click("key g");
    EXPECT_TRUE(PlaybackScenario::WaitUntil([&] { return ViewPixels() != zoomed; }))
        << "G switches the grid over the view";
    Click("key 3 sleep 0.4 keydown ctrl sleep 0.3 key 2 sleep 0.3 keyup ctrl sleep 0.4 key F12");
    ASSERT_TRUE(scenario.WaitForDialogs(1)) << scenario.Output();
    EXPECT_TRUE(scenario.WaitForFile(png, [](const std::string& bytes) { return bytes.size() > 8; }).size() > 8)
        << "the canvas PNG";
    // A modifier is held over a frame or two around its key, as a hand holds it.
    Click("keydown ctrl sleep 0.3 key s sleep 0.3 keyup ctrl");
    const std::string saved = scenario.WaitForFile(
        project, [](const std::string& bytes) { return bytes.size() == PROJECT_BYTES; }, std::chrono::seconds(60));
    const std::string oam = ProjectAsset(saved, OAM_ASSET);
    ASSERT_EQ(oam.size(), 256u) << scenario.Output();
    const auto byte = [&](int at) { return static_cast<uint8_t>(oam[static_cast<size_t>(at)]); };
    // Both picked sprites moved alike: right by the held frames, down by Shift's 8.
    const int moved = byte(3) - 100;
    EXPECT_GT(moved, 0) << "the held Right";
    EXPECT_EQ(byte(7), 108 + moved);
    EXPECT_EQ(byte(0), 50 + 8);
    EXPECT_EQ(byte(4), 50 + 8);
    EXPECT_EQ(byte(11), 60) << "the third was placed";
    EXPECT_EQ(byte(8), 0xF0) << "and Delete cleared it off the screen";
}

}  // namespace
