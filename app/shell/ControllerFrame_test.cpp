// The controller's frame: the frame time, the per-frame requests and the autosave timer.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "Files/Input/Input_State.h"
#include "Files/Window/Run_WindowInput.h"
#include "base/Commands.h"
#include "document/Document.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using ControllerFrame = AppHarness;

// In the microseconds of softdelta, which the frame code divides by the same number to count
// seconds.
constexpr double SECOND = 1000000;

// The number of undo levels, used to tell whether End Step has taken a snapshot yet.
double Levels() { return krl::ds_list_size(g.actionhistory()).Real(); }

TEST_F(ControllerFrame, TheFrameTimeIsTheRuntimesStepDeltaUnlessAskedToBeZero)
{
    ExpectCleanRun(Run([](int frame) {
        if (frame == 2) {
            EXPECT_EQ(g.softdelta(), static_cast<double>(krl::StepDelta()));
            EXPECT_EQ(g.framecount(), 2);
            // This frame's Begin Step has already run, so the request takes effect in frame 3's,
            // which also clears it.
            g.set_deltatimeforcezero(true);
        }
        if (frame == 3) {
            EXPECT_EQ(g.softdelta(), 0);
            EXPECT_FALSE(g.deltatimeforcezero());
        }
        return frame < 3;
    }));
}

TEST_F(ControllerFrame, ASnapshotOnReleaseComesInTheFrameOfTheRelease)
{
    ExpectCleanRun(Run([](int frame) {
        switch (frame) {
        case 1:
            g.set_savenextrelease(true);
            WindowInput_RecordMouseDown(1, 5, 5);
            break;
        case 2:
            EXPECT_FALSE(g.save());
            WindowInput_RecordMouseUp(1, 5, 5);
            break;
        case 3:
            // The callback runs between Begin Step and End Step: Begin Step has turned the release
            // into a save request, but the snapshot is not taken yet, so the level count is still
            // 1.
            EXPECT_TRUE(g.save());
            EXPECT_FALSE(g.savenextrelease());
            EXPECT_EQ(Levels(), 1);
            break;
        default:
            // Checked in frames 4 and 5 alike, so one release must add exactly one level.
            EXPECT_FALSE(g.save());
            EXPECT_EQ(Levels(), 2);
        }
        return frame < 5;
    }));
}

TEST_F(ControllerFrame, TheWidgetClickFlagsLastWhileTheLeftButtonIsHeld)
{
    ExpectCleanRun(Run([](int frame) {
        if (frame == 1)
            WindowInput_RecordMouseDown(1, 5, 5);
        // Begin Step clears both flags whenever the left button is up, so they are set only once
        // the press recorded in frame 1 has been seen.
        if (frame == 2) {
            g.set_dropdownclicked(true);
            g.set_btnclicked(true);
        }
        if (frame == 3) {
            EXPECT_TRUE(g.dropdownclicked());
            EXPECT_TRUE(g.btnclicked());
            WindowInput_RecordMouseUp(1, 5, 5);
        }
        if (frame == 4) {
            EXPECT_FALSE(g.dropdownclicked());
            EXPECT_FALSE(g.btnclicked());
        }
        return frame < 4;
    }));
}

TEST_F(ControllerFrame, ASettingsSaveRequestWritesThePreferencesAtEndStep)
{
    ExpectCleanRun(Run([this](int frame) {
        const std::string file = root + "/save/preferences.dat";
        // After frame 2, whose centring of the new window asks for a save of its own.
        if (frame == 3) {
            // With the old file gone, finding it in frame 4 proves that this request wrote it.
            std::filesystem::remove(file);
            g.set_errorreport(2);
            g.set_settingssave(true);
            // Asked for in the same frame, the load gives way.
            g.set_settingsload(true);
        }
        if (frame == 4) {
            EXPECT_FALSE(g.settingssave());
            EXPECT_TRUE(std::filesystem::exists(file));
            EXPECT_EQ(g.errorreport(), 2);
            // Changing the value in memory first means that the 2 read back can only have come
            // from the file.
            g.set_errorreport(0);
            krl::CallScript(SettingsLoad);
            EXPECT_EQ(g.errorreport(), 2);
        }
        return frame < 4;
    }));
}

TEST_F(ControllerFrame, TheAutosaveWritesOnceAtTheFirstEndStepPastItsInterval)
{
    ExpectCleanRun(Run([this](int frame) {
        if (frame == 1) {
            g.set_autosave(30);
            g.set_qorunsaved(true);
            g.set_savetimer(0);
        }
        // One second a frame.
        g.set_softdelta(SECOND);
        // Begin Step resets softdelta every frame, so it is set again here for End Step to add.
        // The timer reaches 30 at the end of frame 30, and the file is first seen in frame 31.
        const bool written = std::filesystem::exists(root + "/save/autosave.qor");
        EXPECT_EQ(written, frame > 30) << frame;
        if (frame == 31) {
            EXPECT_EQ(g.autosavetimer(), 0);
        }
        if (frame == 40) {
            // The End Steps of frames 31 to 39 have added nine seconds since the reset. The save
            // timer, zeroed in frame 1, has run through 39 of them, as an autosave neither resets
            // it nor clears the unsaved mark.
            EXPECT_EQ(g.autosavetimer(), 9);
            EXPECT_TRUE(g.qorunsaved());
            EXPECT_EQ(g.savetimer(), 39);
        }
        return frame < 40;
    }));
    // An exact size: a change to the project format that alters the file's length has to update
    // it.
    EXPECT_EQ(SaveFile("autosave.qor").size(), 21164u);
}

TEST_F(ControllerFrame, TheAutosaveTimerStandsWhileOffBusyOrUnderALayer)
{
    // One entry for each condition that stops the timer in ControlEndStep: a zero interval, the
    // early return while busy, and a context layer other than 0.
    const std::function<void()> holds[] = {
        [] { g.set_autosave(0); },
        [] {
            g.set_autosave(30);
            g.set_wait(true);
        },
        [] {
            g.set_autosave(30);
            g.set_contextlayer(-1);
        },
    };
    for (const auto& hold : holds) {
        ExpectCleanRun(Run([&](int frame) {
            hold();
            g.set_softdelta(SECOND);
            // Four End Steps have passed, so a running timer would show 4. The interval of 30 is
            // out of reach, so a zero cannot come from an autosave's reset either.
            if (frame == 5) {
                EXPECT_EQ(g.autosavetimer(), 0);
            }
            return frame < 5;
        }));
    }
}

}  // namespace

namespace {

using ControllerStep = AppHarness;

TEST_F(ControllerStep, TheLastTenCharactersTypedAreKept)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_teststr("");
        for (const char c : std::string("abcdefghijkl")) {
            // The text before the letter shows that only the last character is taken. Twelve
            // letters go in, so "a" and "b" drop off the front.
            krl::SetBuiltinGlobal<"keyboard_string">(std::string("typed ") + c);
            IO_State().keyPressed['A'] = 1;
            krl::CallScript(ControlStep);
        }
        EXPECT_EQ(g.teststr(), "cdefghijkl");
        // The typed text still ends in "l", but without a key press nothing may be added a second
        // time.
        IO_State().keyPressed['A'] = 0;
        krl::CallScript(ControlStep);
        EXPECT_EQ(g.teststr(), "cdefghijkl");
    }));
}

TEST_F(ControllerStep, BusyTheWindowStillMinimisesButTheCirclePrecisionKeysWait)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_wait(true);
        g.set_circleprecision(64);
        krl::CallScript(BtScrMinimize);
        krl::SetGlobal<"MouseCheckL">(false);
        IO_State().keyPressed['N'] = 1;
        // ControlStep calls QorMinimize before it returns for a busy editor, and the precision
        // keys after that, so the minimise request is used up while the precision stays at 64.
        krl::CallScript(ControlStep);
        EXPECT_FALSE(g.bufferminimize());
        EXPECT_EQ(g.circleprecision(), 64);
        g.set_wait(false);
        // N still counts as pressed, so the same key now takes one step of 4, from 64 to 60.
        krl::CallScript(ControlStep);
        EXPECT_EQ(g.circleprecision(), 60);
        IO_State().keyPressed['N'] = 0;
    }));
}

}  // namespace
