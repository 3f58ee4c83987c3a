// The real program driven by input recordings, each ending in a file it saved.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "PlaybackRecording.h"
#include "PlaybackScenario.h"

namespace {

constexpr int LEFT = 1;

// The numbers and texts of a list's text as the preferences keep it: hex digit pairs of a record with
// version 303, the count, then per value its kind and payload. Reals and truths come as numbers,
// texts as themselves; decoding stops at the first other kind.
struct ListValues {
    int version = 0;
    int count = 0;
    std::vector<double> numbers;  // every value read, a text as NaN
};

ListValues DecodeList(const std::string& hex)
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
    ListValues list;
    if (!take(&list.version, 4) || !take(&list.count, 4))
        return list;
    constexpr int32_t REAL = 0, TEXT = 1, TRUTH = 13;
    for (int n = 0; n < list.count; ++n) {
        int32_t kind = 0;
        double number = 0;
        int32_t length = 0;
        if (!take(&kind, 4))
            break;
        if ((kind == REAL || kind == TRUTH) && take(&number, 8)) {
            list.numbers.push_back(number);
        } else if (kind == TEXT && take(&length, 4) && at + static_cast<size_t>(length) <= bytes.size()) {
            at += static_cast<size_t>(length);
            list.numbers.push_back(std::nan(""));
        } else {
            break;
        }
    }
    return list;
}

// The preferences' entries by place: 0 the format version, 1..8 folders, then zoom and the window's
// remembered place.
constexpr size_t ZOOM = 9, PLACE_X = 10, PLACE_Y = 11;

bool KeepsPlace(const std::string& preferences, double x, double y)
{
    const ListValues list = DecodeList(preferences);
    return list.numbers.size() > PLACE_Y && list.numbers[PLACE_X] == x && list.numbers[PLACE_Y] == y;
}

// On a 1600 x 900 screen the window starts centred at (160, 90), 1280 x 720 at zoom 2, and the
// desktop pointer in the screen's middle.
TEST(Scenarios, TheHandleRowDragsTheWindowAndThePreferencesKeepItsPlace)
{
    PlaybackScenario scenario("handle-row");
    ASSERT_TRUE(scenario.StartXServer(1600, 900)) << "no X server";
    // The pointer's window position is not recorded: the editor sees it at the window's corner, on
    // the handle row left of its buttons, while the desktop pointer moves the window.
    PlaybackRecording recording;
    recording.Wait(30).PressButton(LEFT).Wait(600).ReleaseButton(LEFT).Wait(60);
    scenario.Start(recording);
    const std::string started
        = scenario.WaitForFile("preferences.dat", [](const std::string& bytes) { return KeepsPlace(bytes, 160, 90); });
    ASSERT_TRUE(KeepsPlace(started, 160, 90)) << scenario.Output();
    // Well inside the held frames, whatever the machine's pace.
    std::this_thread::sleep_for(std::chrono::seconds(4));
    // The click is lost on the playback; it makes SDL ask the X server where the pointer is, since a
    // move that XTEST makes raises none of the raw-motion events that SDL's cached position waits for.
    scenario.X("mousemove 900 500 click 3");
    const std::string saved
        = scenario.WaitForFile("preferences.dat", [](const std::string& bytes) { return KeepsPlace(bytes, 260, 140); });
    const ListValues list = DecodeList(saved);
    EXPECT_EQ(list.version, 303);
    EXPECT_EQ(list.count, 25);
    ASSERT_GT(list.numbers.size(), PLACE_Y);
    EXPECT_EQ(list.numbers[ZOOM], 2);
    EXPECT_EQ(list.numbers[PLACE_X], 260);
    EXPECT_EQ(list.numbers[PLACE_Y], 140);
    EXPECT_NE(scenario.X("search --name Vornaltskeppingrove"), "");
}

}  // namespace
