// The view keys played into the real program: G switches the guide grid and F8 the theme, which is
// saved at once, so the preferences file the program writes shows both.

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    recording.Wait(60).PressKey(KEY_G).Wait(3).ReleaseKey(KEY_G).Wait(3).PressKey(KEY_F8).Wait(3).ReleaseKey(KEY_F8);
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

}  // namespace
