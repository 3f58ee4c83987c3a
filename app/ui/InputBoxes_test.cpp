// Input boxes in the running editor: a press focuses the box under the mouse and loads its filtered
// text into the shared buffer, the box's step writes its field (a rename marks the project changed;
// a letter never reaches the autosave interval), Enter commits and a right press drops the focus, and
// a new box takes the number after the live ones.

#include <gtest/gtest.h>

#include "GameNames.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "harness/AppHarness.h"
#include "shell/kernels/KeyCodes.h"
#include "ui/InputBoxes.h"

namespace {

using InputBoxes = AppHarness;
using qor::ui::InputBox;

constexpr int EV_MOUSE = 6, EV_KEYPRESS = 9, GLOBAL_LEFT_PRESS = 53, GLOBAL_RIGHT_PRESS = 54;
constexpr int PROJECT_NAME = 1, INTERVAL = 5;

void Perform(const krl::Value& box, int type, int subtype)
{
    krl::With(box, [&] { krl::event_perform(type, subtype); });
}

krl::Value BoxUnderTheMouse(const char* text, bool under = true)
{
    const double x = krl::device_mouse_x(0).Real() - 5 + (under ? 0 : 200), y = krl::device_mouse_y(0).Real() - 5;
    return krl::CallScript(CreateInputBox, x, y, 50, 12, PROJECT_NAME, text);
}

krl::Value KeyboardString() { return krl::BuiltinGlobal<"keyboard_string">(); }

TEST_F(InputBoxes, APressFocusesTheBoxUnderTheMouseAndItsStepRenamesTheProject)
{
    static krl::Value under, away;
    ExpectCleanRun(Run([](int frame) {
        if (frame == 1) {
            under = BoxUnderTheMouse("My name");
            away = BoxUnderTheMouse("Other", false);
            EXPECT_EQ(InputBox(under).displayText(), krl::Value("My name"));
            g.set_qorunsaved(false);
            for (const krl::Value& box : {under, away})
                Perform(box, EV_MOUSE, GLOBAL_LEFT_PRESS);
            EXPECT_TRUE(InputBox(under).boxfocus());
            EXPECT_FALSE(InputBox(away).boxfocus());
            EXPECT_EQ(KeyboardString(), krl::Value("Myname"));
            EXPECT_EQ(g.inputbox_text(), "Myname");
            EXPECT_EQ(InputBox(under).vBar(), "|");
        }
        if (frame == 2) {
            EXPECT_EQ(InputBox(under).ibtext(), krl::Value("Myname"));
            EXPECT_EQ(g.projname(), "Myname");
            EXPECT_TRUE(g.qorunsaved());
            // Enter commits the text and ends the focus; a second Enter without focus does nothing.
            krl::SetBuiltinGlobal<"keyboard_string">("Renamed");
            Perform(under, EV_KEYPRESS, qor::key::ENTER);
            EXPECT_FALSE(InputBox(under).boxfocus());
            EXPECT_EQ(g.inputbox_text(), "Myname");
            g.set_inputbox_text("kept");
            Perform(under, EV_KEYPRESS, qor::key::ENTER);
            EXPECT_EQ(g.inputbox_text(), "kept");
            EXPECT_EQ(InputBox(under).vBar(), "");
            // A press inside the selected box ends the selection and keeps its text and focus.
            Perform(under, EV_MOUSE, GLOBAL_LEFT_PRESS);
            InputBox(under).set_selectAll(true);
            Perform(under, EV_MOUSE, GLOBAL_LEFT_PRESS);
            EXPECT_TRUE(InputBox(under).boxfocus());
            EXPECT_FALSE(InputBox(under).selectAll());
            EXPECT_EQ(KeyboardString(), krl::Value("Myname"));
            Perform(under, EV_MOUSE, GLOBAL_RIGHT_PRESS);
            EXPECT_FALSE(InputBox(under).boxfocus());
        }
        return frame < 2;
    }));
}

TEST_F(InputBoxes, ANewBoxTakesTheNumberAfterTheLiveOnesAndSharesItsEntry)
{
    ExpectCleanRun(RunInFrame([] {
        const krl::Value first = BoxUnderTheMouse("a"), second = BoxUnderTheMouse("b"), third = BoxUnderTheMouse("c");
        EXPECT_EQ(InputBox(third).myid(), 3);
        krl::instance_destroy(first);
        const krl::Value fourth = BoxUnderTheMouse("d");
        EXPECT_EQ(InputBox(fourth).myid(), 3);
        EXPECT_EQ(g.keybstrings()[3], krl::Value("d"));
        EXPECT_EQ(InputBox(second).myid(), 2);
    }));
}

// The interval box keeps digits only, so a typed letter is gone before the field reads the text.
TEST_F(InputBoxes, TheIntervalBoxOpensAsMinutesAndSecondsAndDropsLetters)
{
    static krl::Value box;
    ExpectCleanRun(Run([](int frame) {
        if (frame == 1) {
            const double x = krl::device_mouse_x(0).Real() - 5, y = krl::device_mouse_y(0).Real() - 5;
            box = krl::CallScript(CreateInputBoxBackupTime, x, y, 50, 12, INTERVAL, 90);
            EXPECT_EQ(InputBox(box).ibtext(), krl::Value("01:30"));
            EXPECT_EQ(InputBox(box).maxWidth(), 4);
            Perform(box, EV_MOUSE, GLOBAL_LEFT_PRESS);
            EXPECT_EQ(KeyboardString(), krl::Value("0130"));
            krl::SetBuiltinGlobal<"keyboard_string">("12a4");
        }
        if (frame == 2) {
            EXPECT_EQ(InputBox(box).ibtext(), krl::Value("124"));
            EXPECT_EQ(InputBox(box).displayText(), krl::Value("01:24"));
            EXPECT_EQ(g.autosave(), 84);
        }
        return frame < 2;
    }));
}

// Tab in the option list passes its focus to the boxes without one; a box that has just received the
// focus this way cannot pass it on in the same step.
TEST_F(InputBoxes, TheFocusSwitchPassesTheFocusToTheBoxesWithoutIt)
{
    ExpectCleanRun(RunInFrame([] {
        const krl::Value list = krl::instance_create_depth(0, 0, 0, qor::object::obj_dropdown_box);
        const krl::Value focused = BoxUnderTheMouse("one"), other = BoxUnderTheMouse("two", false);
        InputBox(focused).set_boxfocus(true);
        list.SetMember("boxfocus", true);
        krl::With(list, [] { krl::CallScript(scr_input_box_switch, qor::object::obj_input_box); });
        EXPECT_EQ(list.Member("boxfocus"), krl::Value(false));
        EXPECT_TRUE(InputBox(other).boxfocus());
        EXPECT_EQ(KeyboardString(), krl::Value("two"));
        EXPECT_EQ(InputBox(other).ibtext(), krl::Value("two"));
        EXPECT_EQ(InputBox(other).vBar(), "|");
        krl::With(other, [] { EXPECT_EQ(krl::alarm_get(1).Real(), 1); });
        krl::With(focused, [] { EXPECT_LT(krl::alarm_get(1).Real(), 0); });
        // Passing it on would have ended the box's selection.
        InputBox(other).set_selectAll(true);
        krl::With(other, [] { krl::CallScript(scr_input_box_switch, qor::object::obj_input_box); });
        EXPECT_TRUE(InputBox(other).boxfocus());
        EXPECT_TRUE(InputBox(other).selectAll());
    }));
}

// An extension box writes the complete groups of a valid text; a blank makes the text invalid and
// keeps the setting it had.
TEST_F(InputBoxes, AnExtensionBoxStoresCompleteGroupsOfAValidText)
{
    static krl::Value box;
    ExpectCleanRun(Run([](int frame) {
        if (frame == 1) {
            box = krl::CallScript(CreateInputBox, 0, 0, 50, 12, 2, "pal");
            InputBox(box).set_boxfocus(true);
            krl::SetBuiltinGlobal<"keyboard_string">("datpa");
        }
        if (frame == 2) {
            EXPECT_EQ(g.indexpalextensions(), "dat");
            EXPECT_EQ(InputBox(box).displayText(), krl::Value("dat, pa"));
            EXPECT_TRUE(InputBox(box).validtext());
            krl::SetBuiltinGlobal<"keyboard_string">("pal bin");
        }
        if (frame == 3) {
            EXPECT_FALSE(InputBox(box).validtext());
            EXPECT_EQ(g.indexpalextensions(), "dat");
        }
        return frame < 3;
    }));
}

}  // namespace
