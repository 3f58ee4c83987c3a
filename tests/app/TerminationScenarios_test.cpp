// The real program ended by SIGTERM (a logout, a session manager, kill) with unsaved work: the work
// is kept where a crash leaves it before the program asks about it, so when nobody answers and the
// grace that SIGTERM arms ends the program, the next start offers the work back.

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>

#include "MenuClickScenario.h"

namespace {

using TerminationScenarios = MenuClickScenario;
const auto ClickAt = PlaybackScenario::ClickAt;

// The CHR tab's page view: page 0 from (292, 42) at zoom 2, so page pixel (8, 8) is room (309, 59).
constexpr int PIXEL_X = 292 + 2 * 8 + 1, PIXEL_Y = 42 + 2 * 8 + 1;
// That pixel in colour 3: tile 17's row 0, its leftmost bit, in both planes.
constexpr size_t PLANE_0 = 16 * 17, PLANE_1 = PLANE_0 + 8;
constexpr char LEFTMOST = '\x80';

// Where two files' bytes part, for a failure's message.
std::string Parting(const std::string& got, const std::string& expected)
{
    const size_t at = static_cast<size_t>(std::ranges::mismatch(got, expected).in1 - got.begin());
    return std::to_string(got.size()) + " bytes for " + std::to_string(expected.size()) + ", parting at byte "
        + std::to_string(at);
}

bool CaptionSays(const PlaybackScenario& scenario, const std::string& state)
{
    return PlaybackScenario::WaitUntil(
        [&] { return !scenario.OnDisplay("xdotool search --name '" + state + "'").empty(); });
}

// A pixel painted after a save, then SIGTERM. The program asks "Unsaved changes! Save to a file?",
// which nobody answers; the grace (SIGALRM) ends it, and the question goes with it. The autosave
// holds the painted page and the marker says the run never ended; the next start offers the
// autosave, Yes restores it marked unsaved, and saved as a file it is the painted page again.
TEST_F(TerminationScenarios, WorkUnsavedAtSigtermIsOfferedBackAtTheNextStart)
{
    const std::filesystem::path before = Beside("before.qor"), restored = Beside("restored.qor");
    ASSERT_TRUE(StartWith({before, PlaybackScenario::HELD_OPEN, "yes", restored}))
        << scenario.Output() << scenario.LastPlace();
    Click(ClickAt(CHR_TAB, TAB_Y) + " key b sleep 0.5 " + ClickAt(ENTRY_3_X, BG_ENTRIES_Y));
    const std::string unpainted = ProjectAsset(SaveAs(before), PPU_IMAGE);
    ASSERT_GE(unpainted.size(), 4096U) << scenario.Output();
    ASSERT_TRUE(scenario.WaitForDialogs(1));
    ASSERT_TRUE(CaptionSays(scenario, "SAVED!"));
    Click(ClickAt(PIXEL_X, PIXEL_Y));
    ASSERT_TRUE(CaptionSays(scenario, "UNSAVED")) << scenario.Output();

    scenario.Signal(SIGTERM);
    const std::optional<int> ended = scenario.WaitForEnd();
    ASSERT_TRUE(ended.has_value()) << "the grace did not end the program";
    EXPECT_TRUE(WIFSIGNALED(*ended) && WTERMSIG(*ended) == SIGALRM) << "wait status " << *ended;
    ASSERT_EQ(scenario.DialogsAsked().size(), 2U);
    EXPECT_NE(scenario.DialogsAsked()[1].find("--text=Unsaved changes! Save to a file?"), std::string::npos)
        << scenario.DialogsAsked()[1];
    EXPECT_TRUE(scenario.HeldDialogEnded()) << "the question stays on the screen with nothing behind it";

    std::string expected = unpainted;
    expected[PLANE_0] = static_cast<char>(expected[PLANE_0] | LEFTMOST);
    expected[PLANE_1] = static_cast<char>(expected[PLANE_1] | LEFTMOST);
    ASSERT_NE(expected, unpainted);
    EXPECT_EQ(ReadAll(scenario.SaveArea() / "crashhandler.bin"), std::string(1, '\1'));
    const std::string autosaved = ProjectAsset(ReadAll(scenario.SaveArea() / "autosave.qor"), PPU_IMAGE);
    EXPECT_TRUE(autosaved == expected) << "the autosave's PPU image: " << Parting(autosaved, expected);

    scenario.StartLive();
    ASSERT_TRUE(scenario.WaitForStart()) << scenario.Output() << scenario.LastPlace();
    ASSERT_TRUE(scenario.WaitForWindowAtItsStart()) << scenario.LastPlace();
    ASSERT_EQ(scenario.DialogsAsked().size(), 3U);
    EXPECT_NE(scenario.DialogsAsked()[2].find("--text=Qor did not properly close last time. Load auto backup file?"),
        std::string::npos)
        << scenario.DialogsAsked()[2];
    EXPECT_TRUE(CaptionSays(scenario, "UNSAVED")) << "the restored work is marked unsaved";
    // The restored project's name is longer than a new one's: the save is whole once its dialog was
    // answered and the program ran on.
    Click(MenuEntry(FILE_MENU, SAVE_AS));
    ASSERT_TRUE(scenario.WaitForDialogs(4));
    const std::string saved = ProjectAsset(ReadAll(restored), PPU_IMAGE);
    EXPECT_TRUE(saved == expected) << "the restored project's PPU image: " << Parting(saved, expected);
}

}  // namespace
