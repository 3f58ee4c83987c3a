// Keys typed into the real program on an X server of its own, as xdotool types them: characters
// reach the write tool through the desktop's text input, and a Ctrl+Z chord, all four of its key
// events arriving between two frames, undoes the last edit. Each ends in the saved project's bytes.
//
// Places are room coordinates (MenuClickScenario.h); the Chrs menu's title at x 170 and the CHR
// module's "Color fill" button at (600, 62) are FeatureScenarios' (chr/ChrModule.cpp with
// shell/kernels/Layout.h).

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MenuClickScenario.h"

namespace {

constexpr int CHRS_MENU = 170, IMPORT_CHR = 1;
constexpr int CHR_BUTTON_X = 600, FILL_Y = 62;

class KeyInputScenarios : public MenuClickScenario { };

// The write tool by its key starts assigning keys, the map being empty: "q" and "w" typed go to two
// tiles one after the other, the saved TBL map holding them side by side.
TEST_F(KeyInputScenarios, CharactersTypedReachTheWriteToolsKeyMap)
{
    const std::filesystem::path project = Beside("typed.qor");
    ASSERT_TRUE(StartWith({project})) << scenario.Output() << scenario.LastPlace();
    scenario.OnDisplay("xdotool key t sleep 1 type --delay 300 qw sleep 1");
    const std::string saved = SaveAs(project);
    ASSERT_EQ(saved.size(), PROJECT_BYTES) << scenario.Output() << scenario.LastPlace();
    const std::string map = ProjectAsset(saved, TBL_MAP);
    EXPECT_NE(map.find("qw"), std::string::npos) << "the typed keys in the map";
    EXPECT_EQ(map.find('d'), std::string::npos) << "no key reads as another";
}

// A CHR page imported into page 0, "Color fill" on the CHR tab, then Ctrl+Z: the saved page is the
// imported one.
TEST_F(KeyInputScenarios, CtrlZUndoesTheColourFillBeforeTheSave)
{
    std::vector<uint8_t> page(4096);
    for (size_t n = 0; n < page.size(); ++n)
        page[n] = static_cast<uint8_t>(n * 7 + 1);
    const std::filesystem::path chr = Beside("tiles.chr");
    std::ofstream(chr, std::ios::binary).write(reinterpret_cast<const char*>(page.data()), page.size());
    const std::filesystem::path project = Beside("undone.qor");
    ASSERT_TRUE(StartWith({chr, project})) << scenario.Output() << scenario.LastPlace();
    Click(MenuEntry(CHRS_MENU, IMPORT_CHR) + " " + PlaybackScenario::ClickAt(CHR_TAB, TAB_Y) + " "
        + PlaybackScenario::ClickAt(CHR_BUTTON_X, FILL_Y) + " key ctrl+z sleep 1");
    const std::string saved = SaveAs(project);
    ASSERT_EQ(saved.size(), PROJECT_BYTES) << scenario.Output() << scenario.LastPlace();
    EXPECT_EQ(ProjectAsset(saved, PPU_IMAGE).substr(0, page.size()), std::string(page.begin(), page.end()));
}

}  // namespace
