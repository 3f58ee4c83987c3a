// The real program ended by SIGTERM or SIGHUP (a logout, a session manager, kill, a closed terminal)
// with unsaved work: the work is kept where a crash leaves it before the program asks about it, so
// when nobody answers (the grace that the signal arms ends the program, the display goes at a
// logout, a save dialog was left open) the next start offers the work back.

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "MenuClickScenario.h"

namespace {

const auto ClickAt = PlaybackScenario::ClickAt;

// The CHR tab's page view: page 0 from (292, 42) at zoom 2, so page pixel (8, 8) is room (309, 59).
constexpr int PIXEL_X = 292 + 2 * 8 + 1, PIXEL_Y = 42 + 2 * 8 + 1;
// That pixel in colour 3: tile 17's row 0, its leftmost bit, in both planes.
constexpr size_t PLANE_0 = 16 * 17, PLANE_1 = PLANE_0 + 8;
constexpr char LEFTMOST = '\x80';
constexpr const char* SAVE_QUESTION = "--text=Unsaved changes! Save to a file?";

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

class TerminationScenarios : public MenuClickScenario {
protected:
    // The program started with its dialogs answered in turn, the new project saved as the first
    // answer's path, then a pixel painted: the PPU image the unsaved work holds.
    std::string PaintAfterASave(const std::vector<std::filesystem::path>& answers)
    {
        if (!StartWith(answers)) {
            ADD_FAILURE() << scenario.Output() << scenario.LastPlace();
            return {};
        }
        Click(ClickAt(CHR_TAB, TAB_Y) + " key b sleep 0.5 " + ClickAt(ENTRY_3_X, BG_ENTRIES_Y));
        const std::string unpainted = ProjectAsset(SaveAs(answers[0]), PPU_IMAGE);
        EXPECT_GE(unpainted.size(), 4096U) << scenario.Output();
        EXPECT_TRUE(scenario.WaitForDialogs(1));
        EXPECT_TRUE(CaptionSays(scenario, "SAVED!"));
        Click(ClickAt(PIXEL_X, PIXEL_Y));
        EXPECT_TRUE(CaptionSays(scenario, "UNSAVED")) << scenario.Output();
        if (unpainted.size() <= PLANE_1)
            return {};
        std::string painted = unpainted;
        painted[PLANE_0] = static_cast<char>(painted[PLANE_0] | LEFTMOST);
        painted[PLANE_1] = static_cast<char>(painted[PLANE_1] | LEFTMOST);
        return painted;
    }

    // The ended run left the work where a crash leaves it: the autosave holds it and the marker says
    // the run never ended.
    void ExpectTheWorkLeftForTheNextStart(const std::string& painted)
    {
        EXPECT_EQ(ReadAll(scenario.SaveArea() / "crashhandler.bin"), std::string(1, '\1')) << scenario.Output();
        const std::string autosaved = ProjectAsset(ReadAll(scenario.SaveArea() / "autosave.qor"), PPU_IMAGE);
        EXPECT_TRUE(autosaved == painted) << "the autosave's PPU image: " << Parting(autosaved, painted);
    }

    // The next start asks to reopen the autosave (its turn answers Yes), the work comes back marked
    // unsaved, and saved as a file (the turn after) it is the painted page again.
    void ExpectTheNextStartOffersTheWorkBack(size_t questionTurn, const std::filesystem::path& restored,
        const std::string& painted)
    {
        scenario.StartLive();
        ASSERT_TRUE(scenario.WaitForStart()) << scenario.Output() << scenario.LastPlace();
        ASSERT_TRUE(scenario.WaitForWindowAtItsStart()) << scenario.LastPlace();
        ASSERT_EQ(scenario.DialogsAsked().size(), questionTurn);
        EXPECT_NE(scenario.DialogsAsked().back().find(
                      "--text=Qor did not properly close last time. Load auto backup file?"),
            std::string::npos)
            << scenario.DialogsAsked().back();
        EXPECT_TRUE(CaptionSays(scenario, "UNSAVED")) << "the restored work is marked unsaved";
        // The restored project's name is longer than a new one's: the save is whole once its dialog was
        // answered and the program ran on.
        Click(MenuEntry(FILE_MENU, SAVE_AS));
        ASSERT_TRUE(scenario.WaitForDialogs(static_cast<int>(questionTurn) + 1));
        const std::string saved = ProjectAsset(ReadAll(restored), PPU_IMAGE);
        EXPECT_TRUE(saved == painted) << "the restored project's PPU image: " << Parting(saved, painted);
    }
};

// SIGHUP (the terminal closed, an ssh connection dropped) is taken as SIGTERM.
class EndingSignals : public TerminationScenarios, public ::testing::WithParamInterface<int> {};

// A pixel painted after a save, then the signal. The program asks "Unsaved changes! Save to a
// file?", which nobody answers; the grace (SIGALRM) ends it, and the question goes with it. The
// autosave holds the painted page and the marker says the run never ended; the next start offers
// the autosave, Yes restores it marked unsaved, and saved as a file it is the painted page again.
TEST_P(EndingSignals, WorkUnsavedAtTheSignalIsOfferedBackAtTheNextStart)
{
    const std::filesystem::path before = Beside("before.qor"), restored = Beside("restored.qor");
    const std::string painted = PaintAfterASave({before, PlaybackScenario::HELD_OPEN, "yes", restored});
    ASSERT_FALSE(painted.empty());

    scenario.Signal(GetParam());
    const std::optional<int> ended = scenario.WaitForEnd();
    ASSERT_TRUE(ended.has_value()) << "the grace did not end the program";
    EXPECT_TRUE(WIFSIGNALED(*ended) && WTERMSIG(*ended) == SIGALRM) << "wait status " << *ended;
    ASSERT_EQ(scenario.DialogsAsked().size(), 2U);
    EXPECT_NE(scenario.DialogsAsked()[1].find(SAVE_QUESTION), std::string::npos) << scenario.DialogsAsked()[1];
    EXPECT_TRUE(scenario.HeldDialogEnded()) << "the question stays on the screen with nothing behind it";
    ExpectTheWorkLeftForTheNextStart(painted);
    ExpectTheNextStartOffersTheWorkBack(3, restored, painted);
}

INSTANTIATE_TEST_SUITE_P(TerminationScenarios, EndingSignals, ::testing::Values(SIGTERM, SIGHUP),
    [](const ::testing::TestParamInfo<int>& signal) { return std::string(sigabbrev_np(signal.param)); });

// A logout: SIGTERM, then the X server goes while the question (the real zenity) is open. Zenity
// ends with its display, which is no answer: the marker stays, and the next start, on a display of
// its own, offers the work back.
TEST_F(TerminationScenarios, WorkUnsavedWhenTheDisplayGoesDuringTheQuestionIsOfferedBackAtTheNextStart)
{
    if (PlaybackScenario::RealZenity().empty())
        GTEST_SKIP() << "zenity is not installed";
    const std::filesystem::path before = Beside("before.qor"), restored = Beside("restored.qor");
    const std::string painted = PaintAfterASave({before, PlaybackScenario::SHOWN_BY_ZENITY, "yes", restored});
    ASSERT_FALSE(painted.empty());

    scenario.Signal(SIGTERM);
    ASSERT_TRUE(scenario.WaitForHeldDialog(2));
    EXPECT_NE(scenario.DialogsAsked()[1].find(SAVE_QUESTION), std::string::npos) << scenario.DialogsAsked()[1];
    ASSERT_TRUE(PlaybackScenario::WaitUntil([&] { return !scenario.OnDisplay("xdotool search --class zenity").empty(); }))
        << "zenity's question did not come on the display";
    scenario.EndXServer();
    const std::optional<int> ended = scenario.WaitForEnd();
    ASSERT_TRUE(ended.has_value()) << "the program outlived its display";
    EXPECT_TRUE(scenario.HeldDialogEnded()) << "zenity outlived its display";
    EXPECT_NE(scenario.Output().find("no answer: the autosave is offered at the next start"), std::string::npos)
        << scenario.Output();
    ExpectTheWorkLeftForTheNextStart(painted);

    ASSERT_TRUE(scenario.StartXServer(1600, 900)) << scenario.LastPlace();
    ExpectTheNextStartOffersTheWorkBack(3, restored, painted);
}

// A save dialog left open, then SIGTERM: the dialog is ended unanswered, so the game end runs and
// puts the work in the autosave at once, before the grace ends the program while its question
// waits. The next start offers the work back.
TEST_F(TerminationScenarios, WorkUnsavedWhileASaveDialogWaitsIsOfferedBackAtTheNextStart)
{
    const std::filesystem::path before = Beside("before.qor"), restored = Beside("restored.qor");
    const std::string painted = PaintAfterASave(
        {before, PlaybackScenario::HELD_OPEN, PlaybackScenario::HELD_OPEN, "yes", restored});
    ASSERT_FALSE(painted.empty());
    // The entry is taken at the press, in a frame that then waits for the dialog: no frames follow
    // the press to wait for (xdotool run through env is not waited on).
    Click(ClickAt(FILE_MENU, MENU_Y) + " " + PlaybackScenario::MoveTo(FILE_MENU + 40, 32 + 13 * (SAVE_AS - 1)) + " "
        + PlaybackScenario::SETTLE);
    scenario.OnDisplay("env xdotool mousedown 1");
    ASSERT_TRUE(scenario.WaitForHeldDialog(2)) << scenario.Output();
    scenario.OnDisplay("env xdotool mouseup 1");
    EXPECT_NE(scenario.DialogsAsked()[1].find("--file-selection --save"), std::string::npos)
        << scenario.DialogsAsked()[1];

    scenario.Signal(SIGTERM);
    const std::optional<int> ended = scenario.WaitForEnd();
    ASSERT_TRUE(ended.has_value()) << "the grace did not end the program";
    EXPECT_TRUE(WIFSIGNALED(*ended) && WTERMSIG(*ended) == SIGALRM) << "wait status " << *ended;
    ASSERT_EQ(scenario.DialogsAsked().size(), 3U) << "the game end did not ask: " << scenario.Output();
    EXPECT_NE(scenario.DialogsAsked()[2].find(SAVE_QUESTION), std::string::npos) << scenario.DialogsAsked()[2];
    EXPECT_TRUE(scenario.HeldDialogEnded());
    ExpectTheWorkLeftForTheNextStart(painted);
    ExpectTheNextStartOffersTheWorkBack(4, restored, painted);
}

}  // namespace
