// The frame's widgets clicked as a user clicks them: the mouse moved onto a button and pressed in one
// frame, released in the next, and the outcome read a frame after the press was seen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Window/Run_Window.h"
#include "GameNames.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "ui/ButtonVariables.h"
#include "ui/Ui.h"

KRL_DECLARE_SCRIPT(Undo);

namespace {

using Clicks = AppHarness;

constexpr int TOPBAR = 0, TAB = 1, ENTRY = 3;

// The first button whose caption starts with the text, or a null button.
krl::Value ButtonCaptioned(const std::string& caption)
{
    for (int n = 0; n < krl::instance_number(qor::object::obj_button).Int(); ++n) {
        const krl::Value instance = krl::instance_find(qor::object::obj_button, n);
        if (qor::ui::Button(instance).text().Text().rfind(caption, 0) == 0)
            return instance;
    }
    return krl::Value(qor::ui::NO_INSTANCE);
}

krl::Value ButtonRunning(const char* script)
{
    const double id = krl::asset_get_index(script).Real();
    for (int n = 0; n < krl::instance_number(qor::object::obj_button).Int(); ++n) {
        const krl::Value instance = krl::instance_find(qor::object::obj_button, n);
        if (qor::ui::Button(instance).myscript().Real() == id)
            return instance;
    }
    return krl::Value(qor::ui::NO_INSTANCE);
}

int CountButtons(int type)
{
    int count = 0;
    for (int n = 0; n < krl::instance_number(qor::object::obj_button).Int(); ++n)
        count += qor::ui::Button(krl::instance_find(qor::object::obj_button, n)).type() == type ? 1 : 0;
    return count;
}

// Presses on the middle of the button; false, with a failure, when there is none.
bool PressOn(const krl::Value& instance)
{
    EXPECT_TRUE(krl::instance_exists(instance).Truthy()) << "no such button";
    if (!krl::instance_exists(instance).Truthy())
        return false;
    qor::ui::Button button(instance);
    AppHarness::MoveMouse(krl::Value(button.x() + button.sprite_width() / 2).Int(),
        krl::Value(button.y() + button.sprite_height() / 2).Int());
    AppHarness::PressMouse();
    return true;
}

bool TitleActive(const char* caption) { return qor::ui::Button(ButtonCaptioned(caption)).active(); }

using namespace harness;

TEST_F(Clicks, MenuTitlesOpenSwitchAndCloseTheirLists)
{
    ExpectCleanRun(RunSteps({
        Do([] {
            EXPECT_EQ(CountButtons(ENTRY), 0);
            PressOn(ButtonCaptioned("File"));
        }),
        Wait(1),
        Release(),
        Wait(1),
        Do([] {
            EXPECT_EQ(g.contextlayer(), -1);
            EXPECT_EQ(CountButtons(ENTRY), 12);
            EXPECT_TRUE(TitleActive("File"));
            // The open list's title shows its lit frame, under the pointer or not.
            EXPECT_EQ(qor::ui::Button(ButtonCaptioned("File")).image_index(), 2);
            // Another title closes the first list and opens its own in the same step.
            PressOn(ButtonCaptioned("Misc"));
        }),
        Wait(1),
        Release(),
        Wait(1),
        Do([] {
            EXPECT_FALSE(TitleActive("File"));
            EXPECT_TRUE(TitleActive("Misc"));
            EXPECT_EQ(CountButtons(ENTRY), 1);
            EXPECT_EQ(g.contextlayer(), -1);
            // The open menu's title closes it.
            PressOn(ButtonCaptioned("Misc"));
        }),
        Wait(1),
        Release(),
        Wait(1),
        Do([] {
            EXPECT_FALSE(TitleActive("Misc"));
            EXPECT_EQ(CountButtons(ENTRY), 0);
            EXPECT_EQ(g.contextlayer(), 0);
            PressOn(ButtonCaptioned("Edit"));
        }),
        Wait(1),
        Release(),
        Wait(1),
        Do([] {
            EXPECT_TRUE(TitleActive("Edit"));
            // A press on no button closes the list at the end of the step.
            MoveMouse(320, 250);
        }),
        Press(),
        Wait(1),
        Release(),
        Wait(1),
        Check([] {
            EXPECT_FALSE(TitleActive("Edit"));
            EXPECT_EQ(CountButtons(ENTRY), 0);
            EXPECT_EQ(g.contextlayer(), 0);
        }),
    }));
}

TEST_F(Clicks, AnEntryRunsItsCommandAndClosesTheList)
{
    SetDisplay(1920, 1080);
    double zoom = 0;
    ExpectCleanRun(RunSteps({
        Do([&] {
            zoom = g.zoom();
            PressOn(ButtonCaptioned("View"));
        }),
        Wait(1),
        Release(),
        Wait(1),
        Do([] { PressOn(ButtonCaptioned("Smaller UI")); }),
        Wait(1),
        Release(),
        Wait(1),
        Check([&] {
            EXPECT_EQ(g.zoom(), zoom - 1);
            EXPECT_EQ(CountButtons(ENTRY), 0);
            EXPECT_EQ(g.contextlayer(), 0);
            EXPECT_FALSE(TitleActive("View"));
        }),
    }));
}

// The entry itself closes nothing; the press is left untaken, so the end of the step closes the list
// as it closes it for a press beside every widget.
TEST_F(Clicks, ADimmedEntryTakesNoPress)
{
    ExpectCleanRun(RunSteps({
        Do([] { PressOn(ButtonCaptioned("Edit")); }),
        Wait(1),
        Release(),
        Wait(1),
        Do([] {
            // Every Edit entry has its command now: one is given the stand-in a command still to come has.
            qor::ui::Button(ButtonCaptioned("Copy Export")).set_myscript(krl::asset_get_index("BtScrDefault"));
            PressOn(ButtonRunning("BtScrDefault"));
        }),
        Wait(1),
        Release(),
        Wait(1),
        Check([] {
            EXPECT_EQ(g.lastscriptclicked(), krl::asset_get_index("BtScrDefault").Real());
            EXPECT_EQ(CountButtons(ENTRY), 0);
            EXPECT_FALSE(TitleActive("Edit"));
            EXPECT_EQ(g.contextlayer(), 0);
        }),
    }));
}

TEST_F(Clicks, TabsSwitchModulesAndTheCurrentOneShowsPressed)
{
    ExpectCleanRun(RunSteps({
        Do([] {
            EXPECT_EQ(g.currentmodule(), 1);
            PressOn(ButtonCaptioned("Tiles (CHR)"));
        }),
        Wait(1),
        Release(),
        Wait(1),
        Do([] {
            qor::ui::Button tab(ButtonCaptioned("Tiles (CHR)"));
            EXPECT_EQ(g.currentmodule(), tab.tabindex() + 1);
            EXPECT_EQ(tab.image_index(), 2);
            EXPECT_EQ(qor::ui::Button(ButtonCaptioned("Background (NAM)")).image_index(), 0);
            // The current tab again changes nothing.
            PressOn(ButtonCaptioned("Tiles (CHR)"));
        }),
        Wait(1),
        Release(),
        Wait(1),
        Check([] {
            EXPECT_EQ(g.currentmodule(), qor::ui::Button(ButtonCaptioned("Tiles (CHR)")).tabindex() + 1);
            EXPECT_EQ(qor::ui::Button(ButtonCaptioned("Tiles (CHR)")).image_index(), 2);
        }),
    }));
}

// A touchpad's tap: the press and the release both come before the next frame.
TEST_F(Clicks, AQuickClickBetweenTwoFramesActsAsAClick)
{
    ExpectCleanRun(RunSteps({
        Do([] {
            PressOn(ButtonCaptioned("File"));
            ReleaseMouse();
        }),
        Wait(2),
        Do([] {
            EXPECT_TRUE(TitleActive("File"));
            EXPECT_EQ(CountButtons(ENTRY), 12);
            PressOn(ButtonCaptioned("File"));
            ReleaseMouse();
        }),
        Wait(2),
        Do([] {
            EXPECT_EQ(CountButtons(ENTRY), 0);
            PressOn(ButtonCaptioned("Tiles (CHR)"));
            ReleaseMouse();
        }),
        Wait(2),
        Check([] {
            EXPECT_EQ(g.currentmodule(), qor::ui::Button(ButtonCaptioned("Tiles (CHR)")).tabindex() + 1);
        }),
    }));
}

TEST_F(Clicks, TheWindowButtonsMinimiseOnReleaseAndMaximise)
{
    SetDisplay(1920, 1080);
    ExpectCleanRun(RunSteps({
        Do([] { PressOn(ButtonRunning("BtScrMaximize")); }),
        Wait(1),
        Release(),
        Wait(1),
        Do([] {
            EXPECT_EQ(g.zoom(), g.zoommax());
            PressOn(ButtonRunning("BtScrMinimize"));
        }),
        Wait(1),
        Check([] {
            EXPECT_NE(Window_Handle()->State(), platform::WindowState::Minimised) << "minimised before the release";
        }),
        Release(),
        Wait(2),
        Check([] { EXPECT_EQ(Window_Handle()->State(), platform::WindowState::Minimised); }),
    }));
}

TEST_F(Clicks, TheGripPreviewsAZoomWhileHeldAndAppliesItOnRelease)
{
    SetDisplay(1920, 1080);
    double zoom = 0;
    ExpectCleanRun(RunSteps({
        Do([&] {
            zoom = g.zoom();
            EXPECT_GT(zoom, 1);
            PressOn(ButtonRunning("BtScrUIResize"));
        }),
        Wait(1),
        Do([&] {
            // Half the interface's size asks for a smaller zoom.
            MoveMouse(krl::Value(g.idewidth() / 2).Int(), krl::Value(g.ideheight() / 2).Int());
        }),
        Wait(1),
        Check([&] {
            EXPECT_TRUE(g.resizing());
            EXPECT_EQ(g.zoom(), zoom) << "applied before the release";
        }),
        Release(),
        Wait(2),
        Check([&] {
            EXPECT_LT(g.zoom(), zoom);
            EXPECT_GE(g.zoom(), 1);
            EXPECT_FALSE(g.resizing());
            EXPECT_FALSE(krl::instance_exists(qor::object::obj_uisizemouse).Truthy());
        }),
    }));
}

TEST_F(Clicks, TheHandleRowsSmallerButtonStepsTheZoomDown)
{
    SetDisplay(1920, 1080);
    double zoom = 0;
    ExpectCleanRun(RunSteps({
        Do([&] {
            zoom = g.zoom();
            PressOn(ButtonRunning("BtScrZoomOut"));
        }),
        Wait(1),
        Release(),
        Wait(1),
        Check([&] { EXPECT_EQ(g.zoom(), zoom - 1); }),
    }));
}

TEST_F(Clicks, TheHandleRowsExitButtonEndsTheProgram)
{
    // The run ends by the program's own game end, long before the frame limit.
    ExpectCleanRun(RunSteps({Do([] { PressOn(ButtonRunning("BtScrFileExit")); }), Wait(FRAME_LIMIT)}));
}

// A button's command runs after the frame's tool step has settled the change marks. Its snapshot
// holds the edit and settles its mark with it, so the next frame makes no second, identical level
// and one Undo takes the edit off.
TEST_F(Clicks, ColorFillIsOneUndoLevelThatOneUndoTakesOff)
{
    const auto page = [] { return AppHarness::BufferBytes(g.buffer_chr0_rgba()); };
    std::vector<uint8_t> before;
    double levels = 0;
    SetDrawn(true);
    ExpectCleanRun(RunSteps({
        Do([] { PressOn(ButtonCaptioned("Tiles (CHR)")); }),
        Wait(1),
        Release(),
        Wait(2),
        Do([&] {
            before = page();
            levels = krl::ds_list_size(g.actionhistory()).Real();
            g.set_activecolindex(3);
            PressOn(ButtonRunning("BtScrFillCHR"));
        }),
        Wait(1),
        Release(),
        Wait(4),
        Do([&] {
            EXPECT_EQ(g.lastscriptclicked(), krl::asset_get_index("BtScrFillCHR").Real());
            EXPECT_NE(page(), before);
            EXPECT_EQ(krl::ds_list_size(g.actionhistory()).Real(), levels + 1);
            krl::CallScript(Undo);
        }),
        Wait(2),
        Check([&] { EXPECT_EQ(page(), before); }),
    }));
}

}  // namespace
