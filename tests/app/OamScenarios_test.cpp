// The sprite (OAM) module through the real program on an X server of its own: a project with six
// sprites opened, three of them drag-selected in the sprite memory view, then the column's buttons
// clicked; the saved project's OAM holds the edits, and the undos take them off one level at a time.
//
// Places are room coordinates of the 640 x 360 surface (MenuClickScenario.h). The sprite tab is at
// (145, 34); the memory view's top-left corner is (oamp_x, palette_y) = (383, 314) and the column of
// controls starts at (right_area_x, workspace_y) = (549, 42), 90 wide, with a margin of 1 and a
// button space of 15 (shell/kernels/Layout.h); the cells and buttons are placed by the module's own
// layout (oam/kernels/OamViewModel.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MenuClickScenario.h"
#include "PlaybackScenario.h"
#include "document/kernels/ProjectLayout.h"
#include "document/kernels/ProjectWriter.h"
#include "oam/kernels/OamViewModel.h"

namespace {

constexpr int SPRITES_TAB = 145;
constexpr int MEMORY_X = 383, MEMORY_Y = 314;
constexpr int OPEN = 2;
// The controls' rows in the column, top to bottom.
constexpr int CLEAR_BLANKS = 7, MIRROR_GROUP = 11, TO_FRONT = 13, SELECT_ALL = 17, SAME_PALETTE = 19;

using Entries = std::vector<std::array<uint8_t, 4>>;  // Y, tile, attributes, X

// The OAM of entries 0-5 as given, the rest as a new project leaves them (every byte 240).
std::string Oam(const Entries& entries)
{
    std::string bytes(256, '\xF0');
    for (size_t entry = 0; entry < entries.size(); ++entry)
        std::memcpy(bytes.data() + entry * 4, entries[entry].data(), 4);
    return bytes;
}

// Tiles 1 and 2 drawn, 0 blank; sprites 3-5 behind the background, 1 and 5 of the blank tile.
const std::string START = Oam({{20, 1, 0x00, 20}, {20, 0, 0x01, 40}, {20, 2, 0x02, 60}, {100, 1, 0x21, 100},
    {100, 2, 0x22, 108}, {108, 0, 0x23, 124}});
// "↔ █" mirrors 3-5 as a group: X spans 100 to 124, each X becomes 224 - X, the mirror bit flips.
const std::string MIRRORED = Oam({{20, 1, 0x00, 20}, {20, 0, 0x01, 40}, {20, 2, 0x02, 60}, {100, 1, 0x61, 124},
    {100, 2, 0x62, 116}, {108, 0, 0x63, 100}});
// "↑" puts them in front of the background.
const std::string IN_FRONT = Oam({{20, 1, 0x00, 20}, {20, 0, 0x01, 40}, {20, 2, 0x02, 60}, {100, 1, 0x41, 124},
    {100, 2, 0x42, 116}, {108, 0, 0x43, 100}});
// "Clear Blanks" parks the sprites of the blank tile at Y 240; the two selection buttons edit nothing.
const std::string CLEARED = Oam({{20, 1, 0x00, 20}, {240, 0, 0x01, 40}, {20, 2, 0x02, 60}, {100, 1, 0x41, 124},
    {100, 2, 0x42, 116}, {240, 0, 0x43, 100}});

// A project file of a name, the PPU image and the start's OAM; the registers stay as the new
// project at start-up has them, the sprites on CHR page 1. Tiles 1 and 2 of that page are drawn in
// value 1, every other tile is blank.
std::vector<uint8_t> StartProject()
{
    std::vector<uint8_t> image(0x4000);
    for (const int tile : {1, 2})
        std::fill_n(image.begin() + 4096 + 16 * tile, 8, 0xFF);
    const std::vector<uint8_t> name = qor::document::ProjectTextBytes("Sprites");
    const std::vector<uint8_t> oam(START.begin(), START.end());
    const qor::document::ProjectAssetBytes assets[]
        = {{qor::document::PROJECT_NAME, name}, {qor::document::PPU_IMAGE, image}, {qor::document::OAM, oam}};
    return qor::document::WriteProjectFile('3', assets);
}

const auto At = PlaybackScenario::MoveTo;

// The middle of sprite n's cell in the memory view (8x8 sprites).
std::string AtSprite(int n)
{
    const qor::oam::Point cell = qor::oam::MemoryCellOrigin(n, false);
    return At(MEMORY_X + static_cast<int>(cell.x) + 4, MEMORY_Y + static_cast<int>(cell.y) + 4);
}

// A click on the middle of the control in row `row` of the column.
std::string ClickControl(int row)
{
    static const qor::oam::ControlColumn column = qor::oam::ControlLayout({549, 42, 90, 1, 15});
    const qor::oam::ControlPlace& place = column.controls[static_cast<size_t>(row)];
    return PlaybackScenario::ClickAt(static_cast<int>(place.x + place.width / 2), static_cast<int>(place.y) + 6);
}

class OamScenarios : public MenuClickScenario { };

TEST_F(OamScenarios, DragSelectedSpritesAreMirroredBroughtForwardAndTheBlankOnesParked)
{
    const std::filesystem::path start = Beside("start.qor"), edited = Beside("edited.qor");
    const std::vector<std::filesystem::path> undone = {Beside("undo1.qor"), Beside("undo2.qor"), Beside("undo3.qor")};
    const std::vector<uint8_t> project = StartProject();
    std::ofstream(start, std::ios::binary)
        .write(reinterpret_cast<const char*>(project.data()), static_cast<std::streamsize>(project.size()));
    ASSERT_TRUE(StartWith({start, edited, undone[0], undone[1], undone[2]}))
        << scenario.Output() << scenario.LastPlace();

    Click(MenuEntry(FILE_MENU, OPEN));
    ASSERT_TRUE(scenario.WaitForDialogs(1));
    Click(PlaybackScenario::ClickAt(SPRITES_TAB, TAB_Y) + " " + AtSprite(3) + " sleep 0.4 mousedown 1 sleep 0.6 "
        + AtSprite(4) + " sleep 0.4 " + AtSprite(5) + " sleep 0.6 mouseup 1 sleep 0.8 " + ClickControl(MIRROR_GROUP)
        + " " + ClickControl(TO_FRONT) + " " + ClickControl(SAME_PALETTE) + " " + ClickControl(SELECT_ALL) + " "
        + ClickControl(CLEAR_BLANKS));
    EXPECT_EQ(ProjectAsset(SaveAs(edited), qor::document::OAM), CLEARED) << scenario.Output();

    // The undo levels, newest first: the clearing, the two selection buttons' selections, the move to
    // the front, the mirroring. The selections leave the OAM as it was, so the file is looked at
    // where the OAM changes.
    const std::string undo = MenuEntry(EDIT_MENU, UNDO);
    Click(undo);
    EXPECT_EQ(ProjectAsset(SaveAs(undone[0]), qor::document::OAM), IN_FRONT) << "the clearing undone";
    Click(undo + " " + undo + " " + undo);
    EXPECT_EQ(ProjectAsset(SaveAs(undone[1]), qor::document::OAM), MIRRORED)
        << "both selections and the move to the front undone";
    Click(undo);
    EXPECT_EQ(ProjectAsset(SaveAs(undone[2]), qor::document::OAM), START) << "the mirroring undone";
}

}  // namespace
