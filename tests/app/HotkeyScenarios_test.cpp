// The view keys played into the real program: G switches the guide grid and F8 the theme, which is
// saved at once, so the preferences file the program writes shows both.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "PlaybackRecording.h"
#include "PlaybackScenario.h"

namespace {

constexpr int KEY_G = 'G', KEY_F8 = 0x77;

// The numbers of the preferences' list text (hex digit pairs: version, count, then per value its kind
// and payload); a text reads as NaN, and reading stops at any other kind.
std::vector<double> PreferenceNumbers(const std::string& hex)
{
    std::vector<uint8_t> bytes;
    for (size_t at = 0; at + 1 < hex.size(); at += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(at, 2), nullptr, 16)));
    size_t at = 0;
    auto take = [&](void* out, size_t size) {
        if (at + size > bytes.size())
            return false;
        std::memcpy(out, bytes.data() + at, size);
        at += size;
        return true;
    };
    int32_t version = 0, count = 0;
    std::vector<double> numbers;
    if (!take(&version, 4) || !take(&count, 4))
        return numbers;
    constexpr int32_t REAL = 0, TEXT = 1, TRUTH = 13;
    for (int n = 0; n < count; ++n) {
        int32_t kind = 0, length = 0;
        double number = 0;
        if (!take(&kind, 4))
            break;
        if ((kind == REAL || kind == TRUTH) && take(&number, 8)) {
            numbers.push_back(number);
        } else if (kind == TEXT && take(&length, 4) && at + static_cast<size_t>(length) <= bytes.size()) {
            at += static_cast<size_t>(length);
            numbers.push_back(std::nan(""));
        } else {
            break;
        }
    }
    return numbers;
}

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
        const std::vector<double> numbers = PreferenceNumbers(bytes);
        return numbers.size() > THEME && numbers[THEME] == 1;
    });
    const std::vector<double> numbers = PreferenceNumbers(saved);
    ASSERT_GT(numbers.size(), THEME) << scenario.Output();
    EXPECT_EQ(numbers[THEME], 1) << "F8 from the first theme, saved at once";
    EXPECT_EQ(numbers[SHOWGRID], 0) << "G from the settings' default grid (2) wraps to off";
}

}  // namespace
