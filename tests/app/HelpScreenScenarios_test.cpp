// The help pages and the credits screen opened from the menus of the real program and each closed
// with a click, which reaches nothing below them: the project saved afterwards is the one saved
// before.

#include <string>

#include "MenuClickScenario.h"

namespace {

using HelpScreenScenarios = MenuClickScenario;
const auto ClickAt = PlaybackScenario::ClickAt;

// Help: 2 "User Interface Overview", 3 "Qor (general)", 4-6 the module pages; Misc: 1 "Credits",
// whose drop-down is no wider than its caption.
constexpr int FIRST_PAGE = 2, LAST_PAGE = 6, CREDITS = 1, INTO_CREDITS = 10;
// The pencil (hotkey B) with colour 3 picked on the palette panel: a click that reaches the nametable
// view paints a pixel of its CHR tile, and the save shows it.
// Inside the nametable view (workspace_x 35, workspace_y 42, 256 x 240).
constexpr int CANVAS_X = 120, CANVAS_Y = 150;

// Every asset of the file but the project's name.
bool SameProject(const std::string& a, const std::string& b)
{
    for (uint32_t type = MenuClickScenario::PPU_IMAGE; type <= MenuClickScenario::TBL_MAP; ++type)
        if (MenuClickScenario::ProjectAsset(a, type) != MenuClickScenario::ProjectAsset(b, type))
            return false;
    return true;
}

TEST_F(HelpScreenScenarios, EachPageOpensFromTheMenusAndItsClosingClickReachesNothingBelow)
{
    const std::filesystem::path first = Beside("first.qor"), again = Beside("again.qor"), painted = Beside("paint.qor");
    ASSERT_TRUE(StartWith({first, again, painted})) << scenario.Output() << scenario.LastPlace();
    Click("key b sleep 0.5 " + ClickAt(ENTRY_3_X, BG_ENTRIES_Y));
    const std::string before = SaveAs(first);
    ASSERT_EQ(before.size(), PROJECT_BYTES) << scenario.Output();
    ASSERT_TRUE(scenario.WaitForDialogs(1));

    std::string pages;
    for (int page = FIRST_PAGE; page <= LAST_PAGE; ++page)
        pages += MenuEntry(HELP_MENU, page) + " " + ClickAt(CANVAS_X, CANVAS_Y) + " ";
    Click(pages + MenuEntry(MISC_MENU, CREDITS, INTO_CREDITS) + " " + ClickAt(CANVAS_X, CANVAS_Y));
    const std::string after = SaveAs(again);
    ASSERT_EQ(after.size(), PROJECT_BYTES) << scenario.Output();
    EXPECT_TRUE(SameProject(before, after)) << "a closing click reached the editor, or a page did not open";
    ASSERT_TRUE(scenario.WaitForDialogs(2));

    // With no page open the same click paints: the comparison above can see one that gets through.
    Click(ClickAt(CANVAS_X, CANVAS_Y));
    const std::string control = SaveAs(painted);
    ASSERT_EQ(control.size(), PROJECT_BYTES) << scenario.Output();
    EXPECT_FALSE(SameProject(after, control));
}

}  // namespace
