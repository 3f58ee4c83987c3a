// Keys typed into the real program on an X server of its own, as xdotool types them: characters
// reach the write tool through the desktop's text input, ending in the saved project's bytes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "MenuClickScenario.h"

namespace {

class KeyInputScenarios : public MenuClickScenario { };

// The write tool by its key starts assigning keys, the map being empty: "q" and "w" typed go to two
// tiles one after the other, the saved TBL map holding them side by side.
TEST_F(KeyInputScenarios, CharactersTypedReachTheWriteToolsKeyMap)
{
    const std::filesystem::path project = Beside("typed.qor");
    ASSERT_TRUE(StartWith({project})) << scenario.Output() << scenario.LastPlace();
    scenario.OnDisplay("xdotool key t sleep 0 type q sleep 0 type w sleep 0");
    const std::string saved = SaveAs(project);
    ASSERT_EQ(saved.size(), PROJECT_BYTES) << scenario.Output() << scenario.LastPlace();
    const std::string map = ProjectAsset(saved, TBL_MAP);
    EXPECT_NE(map.find("qw"), std::string::npos) << "the typed keys in the map";
    EXPECT_EQ(map.find('d'), std::string::npos) << "no key reads as another";
}

}  // namespace
