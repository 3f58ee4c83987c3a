// The editing and view keys through the real frame: keys handed to the window in one frame are seen
// as pressed in the next, where the chain (or, for the module keys, the test in the module's place)
// acts on them.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GameNames.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "harness/AppHarness.h"
#include "shell/kernels/KeyCodes.h"

namespace {

// Each test is a list of actions run one per frame against the running application. A press, the
// step that consumes it and the checks therefore sit in separate entries, and a null entry gives
// the chain the frame in which it sees the press. A pressed key stays held until it is released,
// so tests release a key before they need it pressed again. The sprite and CHR scripts are called
// by the tests directly, while the other keys reach their commands through the application's own
// frame.
constexpr int OAM_CONTEXT = 1, NAM_CONTEXT = 0;

// One action per frame, from frame 1.
class EditorHotkeys : public AppHarness {
protected:
    int RunFrames(const std::vector<std::function<void()>>& frames)
    {
        // Frames count from 1 and the list from 0, hence the subtraction. An empty function is
        // skipped, and the run stops on the frame of the last action.
        return Run([&](int frame) {
            if (frame <= static_cast<int>(frames.size()) && frames[static_cast<size_t>(frame - 1)])
                frames[static_cast<size_t>(frame - 1)]();
            return frame < static_cast<int>(frames.size());
        });
    }
};

// The argument is a byte offset and not a sprite number: sprite 2 has its Y at 8 and its X at 11.
uint8_t OamByte(int at) { return AppHarness::BufferBytes(g.buffer_oam_nes())[static_cast<size_t>(at)]; }

// Writes only the first and last of the sprite's four bytes; its tile and attribute bytes stay as
// they were.
void PlaceSprite(int entry, int y, int x)
{
    krl::buffer_poke(g.buffer_oam_nes(), 4 * entry, buffer_u8, y);
    krl::buffer_poke(g.buffer_oam_nes(), 4 * entry + 3, buffer_u8, x);
}

// Sets the mouse context before the script runs, since HKOam reads it to decide whether Delete
// counts. The default is a context in which Delete leaves the sprites alone.
void OamStep(int context = NAM_CONTEXT)
{
    g.set_mousecontext(context);
    krl::CallScript(HKOam);
}

TEST_F(EditorHotkeys, AHeldArrowMovesTheSelectedSpritesEachStepAndTheRunEndsInOneSaveRequest)
{
    ExpectCleanRun(RunFrames({
        [] {
            // X 255 makes the very first step right wrap to 0. Sprite 1 stays out of the selection
            // as the control.
            PlaceSprite(0, 10, 255);
            PlaceSprite(1, 50, 50);
            PlaceSprite(2, 255, 0);
            g.set_selectedsprites(krl::Value::Array({0, 2}));
            g.set_oamchanged(false);
            PressKey(qor::key::RIGHT);
        },
        [] { OamStep(); },
        [] {
            OamStep();
            EXPECT_EQ(OamByte(3), 1) << "255 right twice wraps to 1";
            EXPECT_EQ(OamByte(2 * 4 + 3), 2);
            EXPECT_EQ(OamByte(4 + 3), 50) << "not selected";
            EXPECT_TRUE(g.movedsprites());
            EXPECT_FALSE(g.oamchanged()) << "no request while the key is held";
            EXPECT_FALSE(g.qorunsaved());
            ReleaseKey(qor::key::RIGHT);
            // At the next step Shift and Down are held in place of Right, so the run of moves goes
            // on without a gap.
            PressKey(qor::key::SHIFT);
            PressKey(qor::key::DOWN);
        },
        [] {
            OamStep();
            // 10 + 8 is 18, while 255 + 8 is 263, which a byte stores as 7.
            EXPECT_EQ(OamByte(0), 18) << "Shift+Down: 8 once";
            EXPECT_EQ(OamByte(2 * 4), 7) << "255 down 8 wraps";
            ReleaseKey(qor::key::DOWN);
        },
        [] {
            OamStep();
            EXPECT_EQ(OamByte(0), 18) << "Shift held: no further move";
            EXPECT_TRUE(g.movedsprites()) << "the run lasts while Shift is held";
            ReleaseKey(qor::key::SHIFT);
        },
        [] {
            // With the arrows and Shift all up, this step ends the run: it clears movedsprites and
            // makes the one save request for all the moves so far.
            OamStep();
            EXPECT_FALSE(g.movedsprites());
            EXPECT_TRUE(g.oamchanged());
            EXPECT_FALSE(g.qorunsaved()) << "keyboard moves never mark the project";
        },
    }));
}

TEST_F(EditorHotkeys, DeleteClearsTheSpritesOnlyOverTheOamScreenAndTheOtherEditorsSeeTheSamePress)
{
    ExpectCleanRun(RunFrames({
        [] {
            PlaceSprite(0, 40, 40);
            g.set_selectedsprites(krl::Value::Array({0}));
            PressKey(qor::key::DELETE);
        },
        [] {
            // Cleared in the frame that sees the press, so that the checks below cover only what
            // the steps in this frame set.
            g.set_qorunsaved(false);
            g.set_save(false);
            OamStep(NAM_CONTEXT);
            EXPECT_EQ(OamByte(0), 40) << "off the OAM screen";
            EXPECT_FALSE(g.qorunsaved());
            // A colour other than 0 is needed here, because HKCHR switches to 0 for its fill and a
            // missing restore would not show otherwise.
            g.set_activecolindex(7);
            g.set_lastcontextselection(2);
            // HKCHR looks at the first entry of each selection, where -1 means none, so this pixel
            // selection counts without a tile selection beside it.
            g.set_chrpixelselection(krl::Value::Array({0, 0, 3, 3}));
            g.set_chrtileselection(krl::Value::Array({-1}));
            krl::CallScript(HKCHR);
            EXPECT_EQ(g.activecolindex(), 7) << "the active colour is put back";
            // The key still reads as pressed within this frame, so the same press serves again and
            // only the context differs.
            OamStep(OAM_CONTEXT);
            EXPECT_EQ(OamByte(0), 240) << "parked off screen";
            EXPECT_TRUE(g.save());
            EXPECT_TRUE(g.qorunsaved());
        },
    }));
}

TEST_F(EditorHotkeys, TheDigitsPickTheColourAndCtrlTheSubPaletteThroughTheChain)
{
    ExpectCleanRun(RunFrames({
        [] {
            g.set_activecolindex(18);
            PressKey(qor::key::CTRL);
            PressKey(qor::key::DIGIT_3);
        },
        nullptr,
        [] {
            // 18 is 16 + 0 * 4 + 2 and 26 is 16 + 2 * 4 + 2: only the sub-palette changed, and the
            // colour's place within it was kept.
            EXPECT_EQ(g.activecolindex(), 26);
            EXPECT_EQ(g.subpal(), 2);
            ReleaseKey(qor::key::CTRL);
            ReleaseKey(qor::key::DIGIT_3);
        },
        [] { PressKey(qor::key::DIGIT_4); },
        nullptr,
        [] {
            // 27 is 16 + 2 * 4 + 3, so this time only the place within the sub-palette moved.
            EXPECT_EQ(g.activecolindex(), 27);
            EXPECT_EQ(g.subpal(), 2) << "a plain digit keeps the sub-palette";
            ReleaseKey(qor::key::DIGIT_4);
        },
        [] { PressKey(qor::key::NUMPAD_3); },
        nullptr,
        [] { EXPECT_EQ(g.activecolindex(), 27) << "keypad digits are not colour keys"; },
    }));
}

TEST_F(EditorHotkeys, GTogglesTheGridAndF8TheThemeSavedAtOnce)
{
    const std::string preferences = root + "/save/preferences.dat";
    ExpectCleanRun(RunFrames({
        [] {
            g.set_showgrid(0);
            PressKey(qor::key::G);
        },
        nullptr,
        [] {
            EXPECT_EQ(g.showgrid(), 1);
            ReleaseKey(qor::key::G);
            g.set_theme(krl::Value(2));
            PressKey(qor::key::F8);
        },
        nullptr,
        [&] {
            EXPECT_EQ(g.theme(), krl::Value(0)) << "a theme other than 0 becomes 0";
            EXPECT_TRUE(std::filesystem::exists(preferences));
            // Removed so that finding the file after the second F8 proves a new write and not a
            // leftover of the first.
            std::filesystem::remove(preferences);
            ReleaseKey(qor::key::F8);
        },
        [] { PressKey(qor::key::F8); },
        nullptr,
        [&] {
            EXPECT_EQ(g.theme(), krl::Value(1));
            EXPECT_TRUE(std::filesystem::exists(preferences)) << "written again";
        },
    }));
}

TEST_F(EditorHotkeys, TheDebugKeysActOnlyInBuildsThatAreNotPublic)
{
    for (const bool isPublic : {true, false}) {
        SCOPED_TRACE(isPublic ? "public" : "not public");
        SetPublic(isPublic);
        ExpectCleanRun(RunFrames({
            [] {
                g.set_debug(false);
                g.set_gifimgrecord(false);
                g.set_namanim(false);
                // Away from the nametable module, whose animation would step on from nametable 0.
                krl::CallScript(BtScrModuleChr);
                // Starting away from nametable 0 makes the jump to 0 visible when the capture
                // begins.
                g.set_active_nam(2);
                PressKey(qor::key::F1);
                PressKey(qor::key::F6);
            },
            nullptr,
            [isPublic] {
                // In the public build the values set two frames earlier must all still stand, with
                // active_nam at 2.
                EXPECT_EQ(g.debug(), !isPublic);
                EXPECT_EQ(g.gifimgrecord(), !isPublic);
                EXPECT_EQ(g.namanim(), !isPublic);
                EXPECT_EQ(g.active_nam(), isPublic ? 2 : 0) << "the capture starts from nametable 0";
                // Released so that the next PressKey counts as a new press and not as the same
                // hold.
                ReleaseKey(qor::key::F6);
                g.set_gifimgframetotal(1000);
            },
            [isPublic] {
                // Only the build that started a capture has one to stop.
                if (!isPublic)
                    PressKey(qor::key::F6);
            },
            nullptr,
            [isPublic] {
                if (!isPublic) {
                    EXPECT_GE(g.gifimgcounter(), 200) << "the second F6 ends the capture at its next frame";
                }
            },
        }));
        const std::string output = Output();
        EXPECT_EQ(output.find("start recording gif") != std::string::npos, !isPublic);
        EXPECT_EQ(output.find("stop recording gif") != std::string::npos, !isPublic);
    }
}

// F5 reaches the nametable animation through the nametable module's keys, outside shipped builds
// only.
TEST_F(EditorHotkeys, F5SwitchesTheNametableAnimationOnlyInBuildsThatAreNotPublic)
{
    for (const bool isPublic : {true, false}) {
        SCOPED_TRACE(isPublic ? "public" : "not public");
        SetPublic(isPublic);
        ExpectCleanRun(RunFrames({
            [] {
                g.set_namanim(false);
                // Unlike the test above, this one does not switch to the CHR module, because the
                // nametable module's keys have to see F5.
                PressKey(qor::key::F5);
            },
            nullptr,
            [isPublic] {
                EXPECT_EQ(g.namanim(), !isPublic);
                ReleaseKey(qor::key::F5);
            },
        }));
    }
}

TEST_F(EditorHotkeys, F11ShadowsF10AndF12ExportsBesideEither)
{
    struct Case {
        std::vector<int> keys;
        std::vector<std::string> titles;
    };
    // In the first row both keys open their dialog; in the second, F10 adds none beside F11.
    const Case cases[] = {
        {{qor::key::F12, qor::key::F11}, {"Save the game screen as a png file", "Save an UI png screenshot"}},
        {{qor::key::F11, qor::key::F10}, {"Save an UI png screenshot"}},
    };
    for (const Case& c : cases) {
        // The record of dialogs carries over from case to case, so only entries from this count on
        // belong to the current one.
        const size_t before = dialogs.FilesShown().size();
        ExpectCleanRun(RunFrames({
            [&] {
                for (const int key : c.keys)
                    PressKey(key);
            },
            nullptr,
        }));
        std::vector<std::string> titles;
        for (size_t i = before; i < dialogs.FilesShown().size(); ++i)
            titles.push_back(dialogs.FilesShown()[i].title);
        EXPECT_EQ(titles, c.titles);
    }
}

}  // namespace
