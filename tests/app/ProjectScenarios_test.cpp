// The project's commands and the preferences clicked through on the real program: a new project
// named in its popup and saved as, the file byte for byte as the project writer makes it; and an
// extension list typed into the preferences popup, saved by its Ok; and the program as shipped,
// which starts on its tutorial project and reloads it from the Help menu.
//
// Places are room coordinates of the 640 x 360 surface, measured on the running program: the naming
// popup's field spans x 185 to 455, y 171 to 184, its Ok x 269 to 371, y 211 to 227; the preferences
// popup's "System Palette" field x 174 to 299, y 149 to 162, its Ok x 269 to 371, y 281 to 297.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "MenuClickScenario.h"
#include "PreferenceList.h"
#include "ScenarioFiles.h"
#include "document/Nes.h"
#include "document/kernels/DefaultPalettes.h"
#include "document/kernels/ProjectLayout.h"
#include "document/kernels/ProjectWriter.h"

namespace {

namespace document = qor::document;
namespace nes = qor::nes;

const auto ClickAt = PlaybackScenario::ClickAt;

// File's entries (ui/kernels/MenuTable.h).
constexpr int NEW_PROJECT = 1, USER_PREFERENCES = 11;
constexpr int NAME_OK_X = 320, NAME_OK_Y = 219;
// Help's first entry.
constexpr int RELOAD_TUTORIAL = 1;
constexpr int SYSTEM_PALETTE_X = 237, SYSTEM_PALETTE_Y = 155, PREFERENCES_OK_X = 320, PREFERENCES_OK_Y = 289;
// The preferences list's entry of the system palette's extensions: 0 is the format version.
constexpr size_t SYSTEM_PALETTE_EXTENSIONS = 14;

class ProjectScenarios : public MenuClickScenario { };

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// What the writer makes of a new project named `name`: CHR and nametables zero, the default palette,
// every sprite off the screen. The register block and the TBL map are the saved file's own: the new
// project leaves them to the settings of the moment.
std::string NewProjectFile(const std::string& name, const std::string& saved)
{
    std::vector<uint8_t> ppu(nes::PPU_BYTES, 0);
    const std::vector<uint8_t> chr(nes::CHR_BYTES, 0), nametables(nes::NAMETABLES_BYTES, 0);
    document::ComposePpuImage(chr, nametables, document::DEFAULT_PALETTE, ppu);
    const std::vector<uint8_t> oam(nes::OAM_BYTES, nes::OAM_HIDDEN_Y), page2(nes::PAGE_BYTES, 0);
    const std::vector<uint8_t> title = document::ProjectTextBytes(name);
    const std::vector<uint8_t> registers = Bytes(MenuClickScenario::ProjectAsset(saved, document::REGISTERS));
    const std::vector<uint8_t> map = Bytes(MenuClickScenario::ProjectAsset(saved, document::TBL_MAP));
    const document::ProjectAssetBytes assets[]
        = {{document::PROJECT_NAME, title}, {document::PPU_IMAGE, ppu}, {document::OAM, oam},
            {document::REGISTERS, registers}, {document::CHR_PAGE_2, page2}, {document::TBL_MAP, map}};
    const std::vector<uint8_t> file = document::WriteProjectFile('0' + document::PROJECT_FORMAT, assets);
    return {file.begin(), file.end()};
}

// File, New Project with nothing unsaved resets and asks for the name at once; Ctrl+A takes the
// whole name, "Scene" replaces it, and Ok closes the popup. The PPU image follows the name in the
// data area at the next multiple of 16.
TEST_F(ProjectScenarios, ANewProjectNamedInItsPopupSavesAsTheWriterMakesIt)
{
    const std::filesystem::path project = Beside("scene.qor");
    ASSERT_TRUE(StartWith({project})) << scenario.Output() << scenario.LastPlace();
    // Ctrl held over a few frames: the field reads it as held in the frame that sees the A.
    Click(MenuEntry(FILE_MENU, NEW_PROJECT)
        + " sleep 0.5 keydown ctrl sleep 0.4 key a sleep 0.4 keyup ctrl sleep 0.3 type --delay 300 Scene");
    Click("sleep 0.5 " + ClickAt(NAME_OK_X, NAME_OK_Y));
    const std::string saved = SaveAs(project);
    ASSERT_EQ(saved.size(), PROJECT_BYTES) << ProjectAsset(saved, PROJECT_NAME) << scenario.Output();
    EXPECT_EQ(ProjectAsset(saved, PROJECT_NAME), "Scene");
    const std::string expected = NewProjectFile("Scene", saved);
    EXPECT_TRUE(saved == expected) << "the file differs from the writer's output";
    // The table's second entry, the PPU image's: its type, then its offset from the table's end.
    constexpr size_t PPU_ENTRY = document::PROJECT_HEADER_BYTES + 4 + document::PROJECT_ENTRY_BYTES;
    EXPECT_EQ(saved.substr(PPU_ENTRY, 8), std::string("\x02\0\0\0\x10\0\0\0", 8));
}

// A click into "System Palette" puts the caret at the end of "pal, rgb"; "nes" typed there makes a
// third extension, and Ok writes the preferences.
TEST_F(ProjectScenarios, AnExtensionTypedIntoThePreferencesIsSavedByOk)
{
    ASSERT_TRUE(StartWith({})) << scenario.Output() << scenario.LastPlace();
    Click(MenuEntry(FILE_MENU, USER_PREFERENCES) + " sleep 0.5 " + ClickAt(SYSTEM_PALETTE_X, SYSTEM_PALETTE_Y)
        + " type --delay 300 nes");
    Click("sleep 0.5 " + ClickAt(PREFERENCES_OK_X, PREFERENCES_OK_Y));
    const auto typed = [](const std::string& bytes) {
        const ListValues list = DecodeList(bytes);
        return list.texts.size() > SYSTEM_PALETTE_EXTENSIONS && list.texts[SYSTEM_PALETTE_EXTENSIONS] == "palrgbnes";
    };
    const ListValues list = DecodeList(scenario.WaitForFile("preferences.dat", typed));
    ASSERT_GT(list.texts.size(), SYSTEM_PALETTE_EXTENSIONS) << scenario.Output();
    EXPECT_EQ(list.texts[SYSTEM_PALETTE_EXTENSIONS], "palrgbnes") << scenario.Output();
}

// The assets a save of the tutorial carries over from the shipped file; the register block and the
// third CHR page are the editor's state of the moment, as for any project.
void ExpectTheTutorial(const std::string& saved, const std::string& shipped)
{
    for (const uint32_t type : {document::PROJECT_NAME, document::PPU_IMAGE, document::OAM, document::TBL_MAP})
        EXPECT_TRUE(MenuClickScenario::ProjectAsset(saved, type) == MenuClickScenario::ProjectAsset(shipped, type))
            << "asset " << type << " differs from the shipped tutorial's";
}

class TutorialScenarios : public MenuClickScenario {
protected:
    TutorialScenarios() : MenuClickScenario(PlaybackScenario::StartsOn::ShippedTutorial) { }
};

// Started with no preferences, the program opens its tutorial: saved at once it is the shipped
// project. File, New Project (nothing unsaved) empties it; Help, "Reload tutorial" brings it back.
TEST_F(TutorialScenarios, TheProgramStartsOnItsTutorialAndTheHelpMenuReloadsIt)
{
    const std::string shipped = ReadAll(VORNALT_TUTORIAL_PROJECT);
    ASSERT_EQ(ProjectAsset(shipped, PROJECT_NAME), "Vornalt Tutorial");
    const std::filesystem::path started = Beside("started.qor"), emptied = Beside("emptied.qor"),
                                reloaded = Beside("reloaded.qor");
    ASSERT_TRUE(StartWith({started, emptied, reloaded})) << scenario.Output() << scenario.LastPlace();
    ExpectTheTutorial(SaveAs(started), shipped);

    Click(MenuEntry(FILE_MENU, NEW_PROJECT) + " sleep 0.5 " + ClickAt(NAME_OK_X, NAME_OK_Y));
    const std::string empty = SaveAs(emptied);
    EXPECT_EQ(ProjectAsset(empty, PROJECT_NAME), "Untitled Project") << scenario.Output();
    EXPECT_EQ(ProjectAsset(empty, PPU_IMAGE).substr(0, nes::CHR_BYTES), std::string(nes::CHR_BYTES, '\0'));

    Click(MenuEntry(HELP_MENU, RELOAD_TUTORIAL));
    ExpectTheTutorial(SaveAs(reloaded), shipped);
}

}  // namespace
