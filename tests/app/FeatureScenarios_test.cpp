// The editor's features driven through the real program on an X server of its own, xdotool clicking
// where a user clicks, each scenario ending in files the program wrote.
//
// The menu titles' centres on the top bar (y 19), measured on the running program: File 16, Edit 45,
// View 79, Nams 110, Oam 140, Chrs 170, Colors 203 (MenuClickScenario.h places the rest).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "MenuClickScenario.h"
#include "ScenarioFiles.h"

namespace {

const auto ClickAt = PlaybackScenario::ClickAt;

std::vector<uint8_t> Pattern(size_t size, int step, int start)
{
    std::vector<uint8_t> bytes(size);
    for (size_t n = 0; n < size; ++n)
        bytes[n] = static_cast<uint8_t>(start + step * static_cast<int>(n));
    return bytes;
}

bool Holds(const std::string& file, const std::vector<uint8_t>& bytes)
{
    return file.find(std::string(bytes.begin(), bytes.end())) != std::string::npos;
}

class FeatureScenarios : public MenuClickScenario {
protected:
    bool WindowShown() const { return !scenario.OnDisplay("xdotool search --name Vornaltskeppingrove").empty(); }
    std::string WaitForProject(const std::filesystem::path& path, const std::vector<uint8_t>& held)
    {
        return scenario.WaitForFile(
            path, [&](const std::string& bytes) { return bytes.size() == PROJECT_BYTES && Holds(bytes, held); });
    }
};

// The confirmation popup on 640 x 360: Ok spans x 197 to 298, Cancel 341 to 442, both from y 206
// (the popup layout kernel, ui/kernels/PopupLayout.h).
constexpr int POPUP_BUTTON_Y = 212, OK_X = 248, CANCEL_X = 392;

// An import leaves unsaved changes: Exit asks, Cancel returns to a project that still saves; Exit
// asked again and answered Ok closes the program.
TEST_F(FeatureScenarios, ExitWithUnsavedChangesAsksAndCancelKeepsTheProjectSaveable)
{
    const std::vector<uint8_t> nametable = Pattern(1024, 7, 3);
    const std::filesystem::path level = WriteFile(Beside("level.nam"), nametable);
    const std::filesystem::path project = Beside("kept.qor");
    ASSERT_TRUE(StartWith({level, project, level})) << scenario.Output() << scenario.LastPlace();
    Click(MenuEntry(NAMS_MENU, 1));
    ASSERT_TRUE(scenario.WaitForDialogs(1));
    Click(MenuEntry(FILE_MENU, 12) + " " + ClickAt(CANCEL_X, POPUP_BUTTON_Y));
    EXPECT_TRUE(WindowShown());
    Click(MenuEntry(FILE_MENU, 4));
    const std::string saved = WaitForProject(project, nametable);
    EXPECT_EQ(saved.size(), PROJECT_BYTES) << scenario.Output();
    EXPECT_TRUE(Holds(saved, nametable));

    ASSERT_TRUE(scenario.WaitForDialogs(2));
    Click(MenuEntry(NAMS_MENU, 1));
    ASSERT_TRUE(scenario.WaitForDialogs(3));
    Click(MenuEntry(FILE_MENU, 12));
    EXPECT_TRUE(WindowShown()) << "closed without asking";
    Click(ClickAt(OK_X, POPUP_BUTTON_Y));
    EXPECT_TRUE(PlaybackScenario::WaitUntil([&] { return !WindowShown(); }));
}

// Every tile of a CHR page in colour 1: plane 0 all set, plane 1 clear.
std::vector<uint8_t> ColourOnePage()
{
    std::vector<uint8_t> page(4096, 0);
    for (size_t tile = 0; tile < 256; ++tile)
        std::fill_n(page.begin() + static_cast<std::ptrdiff_t>(16 * tile), 8, uint8_t{0xFF});
    return page;
}

// The palettes as the document keeps them: every sub-palette starts with the one shared background
// colour, the first.
std::vector<uint8_t> SharingTheBackground(std::vector<uint8_t> palettes)
{
    for (size_t entry = 4; entry < palettes.size(); entry += 4)
        palettes[entry] = palettes[0];
    return palettes;
}

// A CHR page and both palettes imported through the menus, the page exported as a NESmaker sheet,
// then the project saved: the sheet shows the page, the project holds the imported bytes.
TEST_F(FeatureScenarios, ImportedChrAndPalettesReachTheSheetAndTheSavedProject)
{
    const std::vector<uint8_t> page = ColourOnePage();
    const std::vector<uint8_t> palettes = Pattern(32, 1, 1);
    const std::vector<uint8_t> shared = SharingTheBackground(palettes);
    const std::filesystem::path chr = WriteFile(Beside("tiles.chr"), page);
    const std::filesystem::path dat = WriteFile(Beside("colours.dat"), palettes);
    const std::filesystem::path sheet = Beside("sheet.bmp");
    const std::filesystem::path project = Beside("imported.qor");
    ASSERT_TRUE(StartWith({chr, dat, sheet, project})) << scenario.Output() << scenario.LastPlace();
    // Chrs: 1 "Import Background CHR", 7 "Export BMP CHR page for NESmaker"; Colors: 1 "Import (All, 32b)".
    Click(MenuEntry(CHRS_MENU, 1) + " " + MenuEntry(COLORS_MENU, 1) + " " + MenuEntry(CHRS_MENU, 7) + " "
        + MenuEntry(FILE_MENU, 4));
    const std::string saved = WaitForProject(project, page);
    EXPECT_EQ(saved.size(), PROJECT_BYTES) << scenario.Output();
    EXPECT_TRUE(Holds(saved, page));
    EXPECT_TRUE(Holds(saved, shared));

    // The whole page: a 54-byte header, 128 x 128 pixels of three bytes (blue, green, red), every one
    // colour 1's red, and two bytes of padding.
    constexpr size_t SHEET_BYTES = 54 + 128 * 128 * 3 + 2;
    const std::string bytes
        = scenario.WaitForFile(sheet, [](const std::string& file) { return file.size() == SHEET_BYTES; });
    ASSERT_EQ(bytes.size(), SHEET_BYTES);
    EXPECT_EQ(bytes.substr(0, 6), std::string("BM\x38\xC0\0\0", 6));
    std::string red;
    for (int pixel = 0; pixel < 128 * 128; ++pixel)
        red += std::string("\0\0\xFF", 3);
    EXPECT_TRUE(bytes.substr(54, red.size()) == red);
}

// The CHR module's buttons down the right area (chr/ChrModule.cpp with shell/kernels/Layout.h):
// x from right_area_x 549, 102 wide; y from workspace_y 42, one button every 14: "Randomize data",
// "Color fill", the free-tile switch, "Swap CHRs".
constexpr int CHR_BUTTON_X = 600, FILL_Y = 62, SWAP_Y = 90;

// A CHR page imported into page 0, then on the CHR tab "Swap CHRs", the drawing colour 3 picked and
// "Color fill": page 0 holds colour 3 everywhere (every bit set), page 1 the imported page.
TEST_F(FeatureScenarios, TheChrTabSwapsThePagesAndFillsPageZeroWithThePickedColour)
{
    const std::vector<uint8_t> page = ColourOnePage();
    const std::filesystem::path chr = WriteFile(Beside("tiles.chr"), page);
    const std::filesystem::path project = Beside("swapped.qor");
    ASSERT_TRUE(StartWith({chr, project})) << scenario.Output() << scenario.LastPlace();
    Click(MenuEntry(CHRS_MENU, 1) + " " + ClickAt(CHR_TAB, TAB_Y) + " " + ClickAt(CHR_BUTTON_X, SWAP_Y) + " "
        + ClickAt(ENTRY_3_X, BG_ENTRIES_Y) + " " + ClickAt(CHR_BUTTON_X, FILL_Y) + " " + MenuEntry(FILE_MENU, 4));
    std::vector<uint8_t> pages(4096, 0xFF);
    pages.insert(pages.end(), page.begin(), page.end());
    const std::string saved = WaitForProject(project, pages);
    EXPECT_EQ(saved.size(), PROJECT_BYTES) << scenario.Output();
    EXPECT_TRUE(Holds(saved, pages));
}

// The palette panel's rows, background then sprites, each 16 high from palette_y 314; an entry's x
// from palsL (shell/kernels/Layout.h), 15 wide. The system palette grid: 16 columns of 8 from
// nespal_x 248 and 4 rows of 8 from palette_y, colour row x 16 + column.
constexpr int SPRITE_ENTRIES_Y = 337, SPRITES_TAB = 145, PALETTE_TAB = 252;
int GridX(int colour) { return 248 + 8 * (colour % 16) + 4; }
int GridY(int colour) { return 314 + 8 * (colour / 16) + 4; }

// Imported palettes, then entries picked on the panel and given grid colours: on the nametable tab,
// whose panel edits the background half, sub-palette 1's second entry (palsL 104) 0x16; on the
// sprites tab, whose panel edits the sprite half, sub-palette 3's third (palsL 223) 0x2A; saved from
// the palette module's tab.
TEST_F(FeatureScenarios, PanelEntriesTakeTheGridColoursPicked)
{
    const std::vector<uint8_t> palettes = Pattern(32, 1, 1);
    const std::filesystem::path dat = WriteFile(Beside("colours.dat"), palettes);
    const std::filesystem::path project = Beside("picked.qor");
    ASSERT_TRUE(StartWith({dat, project})) << scenario.Output() << scenario.LastPlace();
    Click(MenuEntry(COLORS_MENU, 1) + " " + ClickAt(111, BG_ENTRIES_Y) + " " + ClickAt(GridX(0x16), GridY(0x16)) + " "
        + ClickAt(SPRITES_TAB, TAB_Y) + " " + ClickAt(230, SPRITE_ENTRIES_Y) + " " + ClickAt(GridX(0x2A), GridY(0x2A))
        + " " + ClickAt(PALETTE_TAB, TAB_Y) + " " + MenuEntry(FILE_MENU, 4));
    std::vector<uint8_t> expected = SharingTheBackground(palettes);
    expected[6] = 0x16;
    expected[31] = 0x2A;
    const std::string saved = WaitForProject(project, expected);
    EXPECT_EQ(saved.size(), PROJECT_BYTES) << scenario.Output();
    EXPECT_TRUE(Holds(saved, expected));
}

// A CHR page whose left half (tile columns 0-7) is colour 1 and right half colour 2.
std::vector<uint8_t> HalvesPage()
{
    std::vector<uint8_t> page(4096, 0);
    for (size_t tile = 0; tile < 256; ++tile)
        std::fill_n(page.begin() + static_cast<std::ptrdiff_t>(16 * tile + (tile % 16 < 8 ? 0 : 8)), 8, uint8_t{0xFF});
    return page;
}

// Every tile of a page in one colour: its two planes' bits.
std::vector<uint8_t> FilledPage(int colour)
{
    std::vector<uint8_t> page(4096, 0);
    for (size_t tile = 0; tile < 256; ++tile) {
        std::fill_n(page.begin() + static_cast<std::ptrdiff_t>(16 * tile), 8, uint8_t(colour & 1 ? 0xFF : 0));
        std::fill_n(page.begin() + static_cast<std::ptrdiff_t>(16 * tile + 8), 8, uint8_t(colour & 2 ? 0xFF : 0));
    }
    return page;
}

// On the CHR tab the zoom tool, by its hotkey Z, zooms the page view from 2 to 4 around the pointer;
// the picker, by its hotkey I, then takes the colour of the pixel under the pointer, and "Color fill"
// fills page 0 with it. The page view's area starts at (292, 42) (middle_area_x, workspace_y). The
// zoom click 200 px into the view is over page pixel 100; the view re-aims it under the pointer at
// zoom 4: scroll 100 x 4 - 200 + 4 = 204 (tools/kernels/ViewMath.h). The pick 100 px into the view
// is then over pixel (100 + 204) / 4 = 76, in the right half: colour 2. Unzoomed it would be pixel
// 50, colour 1.
TEST_F(FeatureScenarios, HotkeyToolsZoomThePageViewAndPickTheColourUnderThePointer)
{
    const std::filesystem::path chr = WriteFile(Beside("halves.chr"), HalvesPage());
    const std::filesystem::path project = Beside("zoomed.qor");
    ASSERT_TRUE(StartWith({chr, project})) << scenario.Output() << scenario.LastPlace();
    constexpr int VIEW_X = 292, VIEW_Y = 42;
    Click(MenuEntry(CHRS_MENU, 1) + " " + ClickAt(CHR_TAB, TAB_Y) + " key z sleep 0.5 "
        + ClickAt(VIEW_X + 200, VIEW_Y + 100) + " key i sleep 0.5 " + ClickAt(VIEW_X + 100, VIEW_Y + 100) + " "
        + ClickAt(CHR_BUTTON_X, FILL_Y) + " " + MenuEntry(FILE_MENU, 4));
    const std::vector<uint8_t> filled = FilledPage(2);
    const std::string saved = WaitForProject(project, filled);
    EXPECT_EQ(saved.size(), PROJECT_BYTES) << scenario.Output();
    EXPECT_TRUE(Holds(saved, filled)) << "colour 1 filled: " << Holds(saved, FilledPage(1));
}

// The register block's bytes for the left-column background and the sprites switches, and the mask
// register's byte, which packs both among its bits.
constexpr size_t MASK = 1, LEFT_COLUMN_BACKGROUND = 13, DRAW_SPRITES = 16;

// The preview tab's switches down the right area, from x 549, 102 wide, one every 14 from y 42 with
// half a step between the show switches and the left-column ones (modules/kernels/PreviewModel.h):
// "Draw Sprites" from y 42, "Draw Background on the left column" from y 118. Both switched off on
// the Prev tab: a save before holds them on, one after off.
TEST_F(FeatureScenarios, ThePreviewTabsSwitchesReachTheSavedRegisterBlock)
{
    const std::filesystem::path before = Beside("before.qor"), after = Beside("after.qor");
    ASSERT_TRUE(StartWith({before, after})) << scenario.Output() << scenario.LastPlace();
    constexpr int PREVIEW_TAB = 295, SWITCH_X = 600, SPRITES_Y = 48, LEFT_BACKGROUND_Y = 124;
    const auto saved = [](const std::string& bytes) { return bytes.size() == PROJECT_BYTES; };
    Click(ClickAt(PREVIEW_TAB, TAB_Y) + " " + MenuEntry(FILE_MENU, 4));
    const std::string on = ProjectAsset(scenario.WaitForFile(before, saved), REGISTERS);
    ASSERT_GT(on.size(), DRAW_SPRITES) << scenario.Output();
    EXPECT_EQ(on[LEFT_COLUMN_BACKGROUND], 1);
    EXPECT_EQ(on[DRAW_SPRITES], 1);
    Click(ClickAt(SWITCH_X, SPRITES_Y) + " " + ClickAt(SWITCH_X, LEFT_BACKGROUND_Y) + " " + MenuEntry(FILE_MENU, 4));
    const std::string off = ProjectAsset(scenario.WaitForFile(after, saved), REGISTERS);
    ASSERT_GT(off.size(), DRAW_SPRITES) << scenario.Output();
    EXPECT_EQ(off[LEFT_COLUMN_BACKGROUND], 0);
    EXPECT_EQ(off[DRAW_SPRITES], 0);
    // The rest of the block as it was, the mask register apart.
    for (size_t at = 0; at < on.size(); ++at) {
        if (at != LEFT_COLUMN_BACKGROUND && at != DRAW_SPRITES && at != MASK) {
            EXPECT_EQ(off[at], on[at]) << at;
        }
    }
}

}  // namespace
