// The library panel clicked through on the real program as shipped: opened by the CHR module's
// "Manage Assets" switch, carried to the palette module, where a sub-palette entry is picked and the
// asset buttons add an asset, duplicate it, shrink the copy and assign it to the entry's slot; the
// project saved, opened again and saved once more.
//
// Places are room coordinates of the 640 x 360 surface: the switch on the library buttons' row
// (x 535 to 638, y 24 to 37), the asset buttons under it from the workspace's top (y 42) at 14-pixel
// steps in the order Add New, Delete, Duplicate, Assign slot, Detach slot, Size Up, Size Down; the
// Palette tab's centre measured on the running program; background sub-palette 1's second entry at
// x 105 to 119 of the palette panel's row (shell/kernels/Layout.h).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "MenuClickScenario.h"
#include "ScenarioFiles.h"
#include "document/Nes.h"

namespace {

namespace nes = qor::nes;

const auto ClickAt = PlaybackScenario::ClickAt;

// File's "Open Project".
constexpr int OPEN_PROJECT = 2;
constexpr int PALETTE_TAB = 255;
constexpr int SWITCH_X = 580, SWITCH_Y = 30;
constexpr int BUTTON_X = 580, FIRST_BUTTON_Y = 48, BUTTON_STEP = 14;
constexpr int ADD_NEW = 0, DUPLICATE = 2, ASSIGN_SLOT = 3, SIZE_DOWN = 6;
// Entry 2 of background sub-palette 1: palette memory entry 6, in slot 1.
constexpr int ENTRY_X = 112;
constexpr int SLOT = 1;

std::string AssetButton(int row) { return ClickAt(BUTTON_X, FIRST_BUTTON_Y + BUTTON_STEP * row); }

std::string Palette(const std::string& project)
{
    return MenuClickScenario::ProjectAsset(project, MenuClickScenario::PPU_IMAGE).substr(nes::PPU_PALETTE,
        nes::PALETTE_BYTES);
}

class LibraryScenarios : public MenuClickScenario {
protected:
    LibraryScenarios() : MenuClickScenario(PlaybackScenario::StartsOn::ShippedTutorial) { }
};

// The copy of a new, all-$00 asset, cut to three sub-palettes, is written over slot 1's twelve
// colours; its first colour becomes the background colour every sub-palette starts with. The
// libraries are not saved: what the slot wrote is the document's, and opening the file keeps it.
TEST_F(LibraryScenarios, AnAssetAddedDuplicatedAndSlottedIsWrittenIntoThePalette)
{
    const std::string shipped = Palette(ReadAll(VORNALT_TUTORIAL_PROJECT));
    ASSERT_EQ(shipped.size(), static_cast<size_t>(nes::PALETTE_BYTES));
    const std::filesystem::path slotted = Beside("slotted.qor"), reopened = Beside("reopened.qor");
    ASSERT_TRUE(StartWith({slotted, slotted, reopened})) << scenario.Output() << scenario.LastPlace();
    Click(ClickAt(CHR_TAB, TAB_Y) + " " + ClickAt(SWITCH_X, SWITCH_Y) + " " + ClickAt(PALETTE_TAB, TAB_Y) + " "
        + ClickAt(ENTRY_X, BG_ENTRIES_Y) + " " + AssetButton(ADD_NEW) + " " + AssetButton(DUPLICATE) + " "
        + AssetButton(SIZE_DOWN) + " " + AssetButton(ASSIGN_SLOT));

    std::string expected = shipped;
    const size_t copied = 3 * nes::SUBPALETTE_COLOURS;
    expected.replace(SLOT * nes::SUBPALETTE_COLOURS, copied, copied, '\0');
    for (int subpalette = 0; subpalette < nes::SUBPALETTES; ++subpalette)
        expected[static_cast<size_t>(nes::PaletteEntry(subpalette, 0))] = '\0';
    const std::string saved = SaveAs(slotted);
    EXPECT_EQ(Palette(saved), expected) << scenario.Output();

    Click(MenuEntry(FILE_MENU, OPEN_PROJECT));
    ASSERT_TRUE(scenario.WaitForDialogs(2)) << scenario.Output();
    EXPECT_TRUE(SaveAs(reopened) == saved) << "the project opened again saves otherwise";
}

}  // namespace
