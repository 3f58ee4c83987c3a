// The sprite tool driven through the real program on an X server of its own: CHR tiles dragged onto
// the screen as sprites, the sprites dragged on and retiled, each edit its own undo level.
//
// Places are room coordinates of the 640 x 360 surface, the window at zoom 2 (PlaybackScenario.h).
// On the sprite tab the screen view starts at (35, 42) at zoom 1 and the CHR view at (292, 42) at
// zoom 2 (oam/OamModule.cpp's areas, shell/kernels/Layout.h); the tabs' row is y 34, the sprite tab
// at x 145; File's "Save As" and Edit's "Undo" (ui/kernels/MenuTable.h).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "MenuClickScenario.h"

namespace {

constexpr int SPRITES_TAB = 145;
constexpr int SCREEN_X = 35, SCREEN_Y = 42;
constexpr int CHR_X = 292, CHR_Y = 42, CHR_ZOOM = 2;

const auto At = PlaybackScenario::MoveTo;

struct Point {
    int x, y;
};
Point Tile(int tile) { return {CHR_X + (tile % 16 * 8 + 4) * CHR_ZOOM, CHR_Y + (tile / 16 * 8 + 4) * CHR_ZOOM}; }
Point Screen(int x, int y) { return {SCREEN_X + x, SCREEN_Y + y}; }

// A press at `from`, the mouse moved to `to` while held, the release there; button 1 left, 3 right.
std::string Drag(Point from, Point to, int button)
{
    const std::string b = std::to_string(button);
    return At(from.x, from.y) + " sleep 0.4 mousedown " + b + " sleep 0.6 "
        + At((from.x + to.x) / 2, (from.y + to.y) / 2) + " sleep 0.4 " + At(to.x, to.y) + " sleep 0.6 mouseup " + b
        + " sleep 0.8";
}

// Entries 0-5 as the 3 x 2 block (tiles 0x10-0x12 over 0x20-0x22, or all `tile`) leaves them with
// its top-left at (x, y), in sub-palette 0.
std::string Block(int x, int y, int tile = -1)
{
    const int tiles[] = {0x10, 0x11, 0x12, 0x20, 0x21, 0x22};
    std::string bytes;
    for (int j = 0; j < 6; ++j)
        bytes += std::string{static_cast<char>(y + j / 3 * 8), static_cast<char>(tile < 0 ? tiles[j] : tile), '\0',
            static_cast<char>(x + j % 3 * 8)};
    return bytes;
}

// Q takes the sprite tool; a right drag from tile 0x10 to 0x22 selects the 3 x 2 block; a left drag
// from it drops it on NES pixel (100, 50); a drag from (102, 52) to (142, 132) moves the sprites by
// (40, 80); a right click on tile 0x12 retiles them. Saved, then after each undo saved again: the
// three edits come off one at a time.
using SpriteScenarios = MenuClickScenario;

TEST_F(SpriteScenarios, DraggedTilesBecomeSpritesThatMoveAndRetileOneUndoLevelEach)
{
    const std::vector<std::filesystem::path> saves
        = {Beside("edited.qor"), Beside("undo1.qor"), Beside("undo2.qor"), Beside("undo3.qor")};
    ASSERT_TRUE(StartWith(saves)) << scenario.Output() << scenario.LastPlace();

    const std::string saveAs = MenuEntry(FILE_MENU, SAVE_AS);
    Click(PlaybackScenario::ClickAt(SPRITES_TAB, TAB_Y) + " key q sleep 0.5 " + Drag(Tile(0x10), Tile(0x22), 3) + " "
        + Drag(Tile(0x11), Screen(100, 50), 1) + " " + Drag(Screen(102, 52), Screen(142, 132), 1) + " "
        + Drag(Tile(0x12), Tile(0x12), 3) + " " + saveAs);
    const std::vector<std::string> held
        = {Block(140, 130, 0x12), Block(140, 130), Block(100, 50), std::string(24, '\xF0')};
    for (size_t n = 0; n < saves.size(); ++n) {
        SCOPED_TRACE(saves[n].filename().string());
        if (n > 0) {
            ASSERT_TRUE(scenario.WaitForDialogs(static_cast<int>(n)));
            Click(MenuEntry(EDIT_MENU, UNDO) + " " + saveAs);
        }
        const std::string saved = scenario.WaitForFile(saves[n], [&](const std::string& bytes) {
            return bytes.size() == PROJECT_BYTES && bytes.find(held[n]) != std::string::npos;
        });
        EXPECT_EQ(saved.size(), PROJECT_BYTES) << scenario.Output();
        EXPECT_NE(saved.find(held[n]), std::string::npos);
        for (size_t other = 0; other + 1 < held.size(); ++other)
            if (other != n) {
                EXPECT_EQ(saved.find(held[other]), std::string::npos) << "still holds the edit " << other;
            }
    }
}

}  // namespace
