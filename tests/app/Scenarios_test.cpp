// The real program driven by input recordings, each ending in a file it saved.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "PlaybackRecording.h"
#include "PlaybackScenario.h"
#include "PreferenceList.h"

namespace {

constexpr int LEFT = 1;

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
    ASSERT_TRUE(scenario.StartXServer(1600, 900)) << scenario.LastPlace();
    // The pointer's window position is not recorded: the editor sees it at the window's corner, on
    // the handle row left of its buttons, while the desktop pointer moves the window.
    PlaybackRecording recording;
    recording.Wait(30).PressButton(LEFT).Wait(240).ReleaseButton(LEFT).Wait(60);
    scenario.Start(recording);
    const std::string started
        = scenario.WaitForFile("preferences.dat", [](const std::string& bytes) { return KeepsPlace(bytes, 160, 90); });
    ASSERT_TRUE(KeepsPlace(started, 160, 90)) << scenario.Output();
    // Well inside the held frames (the press comes in frame 31, the release in 271).
    ASSERT_TRUE(scenario.WaitForFrame(40)) << scenario.Output();
    // The click is lost on the playback; it makes SDL ask the X server where the pointer is, since a
    // move that XTEST makes raises none of the raw-motion events that SDL's cached position waits for.
    scenario.OnDisplay("xdotool mousemove 900 500 click 3");
    const std::string saved
        = scenario.WaitForFile("preferences.dat", [](const std::string& bytes) { return KeepsPlace(bytes, 260, 140); });
    const ListValues list = DecodeList(saved);
    EXPECT_EQ(list.version, 303);
    EXPECT_EQ(list.count, 25);
    ASSERT_GT(list.numbers.size(), PLACE_Y);
    EXPECT_EQ(list.numbers[ZOOM], 2);
    EXPECT_EQ(list.numbers[PLACE_X], 260);
    EXPECT_EQ(list.numbers[PLACE_Y], 140);
    const std::string found = scenario.OnDisplay("xdotool search --name Vornaltskeppingrove");
    ASSERT_NE(found, "");
    const std::string place = scenario.OnDisplay("xwininfo -id " + found.substr(0, found.find('\n')));
    EXPECT_NE(place.find("Absolute upper-left X:  260"), std::string::npos) << place;
    EXPECT_NE(place.find("Absolute upper-left Y:  140"), std::string::npos) << place;
}

// The title "View" spans x 63 to 94 of the top bar at y 13 to 25; its fifth entry, "Smaller UI", y 78
// to 90.
TEST(Scenarios, ViewSmallerUiShrinksTheWindowToZoomOneAndThePreferencesKeepIt)
{
    PlaybackScenario scenario("smaller-ui");
    ASSERT_TRUE(scenario.StartXServer(1600, 900)) << scenario.LastPlace();
    scenario.StartLive();
    const std::string started
        = scenario.WaitForFile("preferences.dat", [](const std::string& bytes) { return KeepsPlace(bytes, 160, 90); });
    ASSERT_TRUE(KeepsPlace(started, 160, 90)) << scenario.Output();
    ASSERT_TRUE(scenario.WaitForWindowAtItsStart()) << scenario.LastPlace();
    scenario.OnDisplay("xdotool " + PlaybackScenario::ClickAt(79, 19) + " " + PlaybackScenario::ClickAt(100, 84));
    const std::string saved
        = scenario.WaitForFile("preferences.dat", [](const std::string& bytes) { return KeepsPlace(bytes, 480, 270); });
    const ListValues list = DecodeList(saved);
    ASSERT_GT(list.numbers.size(), PLACE_Y);
    EXPECT_EQ(list.numbers[ZOOM], 1);
    EXPECT_EQ(list.numbers[PLACE_X], 480);
    EXPECT_EQ(list.numbers[PLACE_Y], 270);
}

// "File" spans x 1 to 30 of the top bar; its fourth entry, "Save Project As...", y 65 to 77.
TEST(Scenarios, FileSaveProjectAsWritesTheNewProject)
{
    PlaybackScenario scenario("save-as");
    ASSERT_TRUE(scenario.StartXServer(1600, 900)) << scenario.LastPlace();
    const std::filesystem::path target = scenario.SaveArea().parent_path().parent_path() / "picked.qor";
    scenario.AnswerFileDialogs(target);
    scenario.StartLive();
    ASSERT_TRUE(KeepsPlace(
        scenario.WaitForFile("preferences.dat", [](const std::string& bytes) { return KeepsPlace(bytes, 160, 90); }),
        160, 90))
        << scenario.Output();
    ASSERT_TRUE(scenario.WaitForWindowAtItsStart()) << scenario.LastPlace();
    scenario.OnDisplay("xdotool " + PlaybackScenario::ClickAt(16, 19) + " " + PlaybackScenario::ClickAt(60, 71));
    constexpr size_t NEW_PROJECT = 21148;
    const std::string saved
        = scenario.WaitForFile(target, [](const std::string& bytes) { return bytes.size() == NEW_PROJECT; });
    EXPECT_EQ(saved.size(), NEW_PROJECT) << scenario.Output();
}

// Polls the command on the display until its output holds the text, for at most the limit (a loaded
// machine starts the program slowly); the last output.
std::string WaitForOutput(PlaybackScenario& scenario, const std::string& command, const std::string& text,
    std::chrono::seconds limit = std::chrono::seconds(60))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string printed = scenario.OnDisplay(command);
    while (printed.find(text) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        printed = scenario.OnDisplay(command);
    }
    return printed;
}

// The handle row's minimise button, the leftmost of its four, spans x 544 to 567 and y 1 to 12.
TEST(Scenarios, TheMinimiseButtonHidesTheWindowWhenItIsLetGo)
{
    PlaybackScenario scenario("minimise");
    ASSERT_TRUE(scenario.StartXServer(1600, 900)) << scenario.LastPlace();
    ASSERT_TRUE(scenario.StartWindowManager()) << scenario.LastPlace();
    scenario.StartLive();
    const std::string found = WaitForOutput(scenario, "xdotool search --name Vornaltskeppingrove", "\n");
    ASSERT_NE(found, "") << scenario.Output();
    const std::string window = found.substr(0, found.find('\n'));
    const std::string state = "xprop -id " + window + " _NET_WM_STATE";
    // The window manager places the window its own way; the click goes where the window is once the
    // start-up is through, and the press and the release each reach a frame of their own.
    ASSERT_TRUE(scenario.WaitForStart()) << scenario.LastPlace();
    scenario.OnDisplay("xdotool mousemove --window " + window + " 1112 14 sleep 0.2 mousedown 1 sleep 0.5");
    EXPECT_EQ(scenario.OnDisplay(state).find("_NET_WM_STATE_HIDDEN"), std::string::npos) << "hidden before the release";
    scenario.OnDisplay("xdotool mouseup 1");
    const bool hidden
        = WaitForOutput(scenario, state, "_NET_WM_STATE_HIDDEN").find("_NET_WM_STATE_HIDDEN") != std::string::npos;
    EXPECT_TRUE(hidden);
}

}  // namespace
