// The preferences and project-settings popups in the running editor: what their fields and switches
// open with, a click on each switch, typing in the name field, and Ok, which writes the preferences
// and not the project.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameNames.h"
#include "base/Commands.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "ui/ButtonVariables.h"
#include "ui/InputBoxes.h"
#include "ui/Ui.h"

namespace {

using PreferencePopups = AppHarness;
using qor::ui::Button;
using qor::ui::InputBox;

using namespace harness;

// Collects the input boxes of the whole room, not of one popup, so a test should have a single
// popup open when it relies on this.
std::vector<krl::Value> Fields()
{
    std::vector<krl::Value> found;
    for (int n = 0; n < krl::instance_number(qor::object::obj_input_box).Int(); ++n)
        found.push_back(krl::instance_find(qor::object::obj_input_box, n));
    return found;
}

// Returns the first match, or NO_INSTANCE when no field has the type. The types are the item kinds
// given to the layout, such as 2 for the indexed palette extensions and 5 for the backup interval.
krl::Value FieldOfType(int type)
{
    for (const krl::Value& field : Fields())
        if (InputBox(field).type() == type)
            return field;
    return krl::Value(qor::ui::NO_INSTANCE);
}

// Accepts either a script name or a caption: the name is turned into an asset index and compared
// with the button's script, and the text is compared as it stands. The popupbtn check keeps
// buttons of the main interface out, even if they run the same script.
krl::Value PopupButton(const char* scriptOrCaption)
{
    const double id = krl::asset_get_index(scriptOrCaption).Real();
    for (int n = 0; n < krl::instance_number(qor::object::obj_button).Int(); ++n) {
        const krl::Value instance = krl::instance_find(qor::object::obj_button, n);
        const Button button(instance);
        if (button.popupbtn() && (button.myscript().Real() == id || button.text() == krl::Value(scriptOrCaption)))
            return instance;
    }
    return krl::Value(qor::ui::NO_INSTANCE);
}

// The caption a switch shows for its state, counted from 1.
std::string Shown(const krl::Value& instance)
{
    const Button button(instance);
    const double id = button.myscript().Real();
    // A definition holds its script at index 1 and its captions from index 2, so a counter of 1
    // reads definition[2] and a counter of 3 reads definition[4]. A button whose script matches
    // none of the three gives an empty string.
    for (const krl::Value& definition : {g.btn_blankproj(), g.btn_errorreport(), g.btn_showtooltips()})
        if (definition[1].Real() == id)
            return definition[1 + krl::Value(button.counter()).Int()].Text();
    return "";
}

// Presses without releasing; the caller has to release in a later step for the click to complete.
// A missing button fails the test and returns false before any of its variables are read.
bool PressOn(const krl::Value& instance, int mouseButton = platform::MouseButton::Left)
{
    EXPECT_TRUE(krl::instance_exists(instance).Truthy()) << "no such button";
    if (!krl::instance_exists(instance).Truthy())
        return false;
    const Button button(instance);
    // Aims half a sprite to the right of and below the button's position: x 100 with a width of 40
    // gives 120.
    AppHarness::MoveMouse(krl::Value(button.x() + button.sprite_width() / 2).Int(),
        krl::Value(button.y() + button.sprite_height() / 2).Int());
    AppHarness::PressMouse(mouseButton);
    return true;
}

TEST_F(PreferencePopups, TheFieldsOpenOnTheSettingsInTheirShownForms)
{
    struct Case {
        double autosave;
        const char* interval;
    };
    // The last case is the largest value the form can show: 99 * 60 + 99 = 6039.
    for (const Case c : {Case{30, "00:30"}, Case{0, "00:00"}, Case{6039, "99:99"}}) {
        // Static, so that the lambda below can read the case without capturing anything.
        static Case current;
        current = c;
        ExpectCleanRun(RunInFrame([] {
            // Set before the popup opens, because the popup's Create event reads the setting while
            // building its boxes.
            g.set_autosave(current.autosave);
            krl::CallScript(BtScrUserPreferences);
            EXPECT_EQ(krl::instance_number(qor::object::obj_popup_userpreferences).Int(), 1);
            EXPECT_EQ(InputBox(FieldOfType(2)).displayText(), krl::Value("dat, pal, bin"));
            EXPECT_EQ(InputBox(FieldOfType(3)).displayText(), krl::Value("pal, rgb"));
            EXPECT_EQ(InputBox(FieldOfType(4)).displayText(), krl::Value("oam, dmp, bin"));
            EXPECT_EQ(InputBox(FieldOfType(5)).ibtext(), krl::Value(current.interval)) << current.autosave;
            EXPECT_TRUE(g.popup());
        }));
    }
}

// A switch shows the setting's state: a tooltips setting of 2 opens in range, on its last caption.
TEST_F(PreferencePopups, TheSwitchesOpenOnTheirSettings)
{
    // The setter is a plain function pointer, so the lambdas assigned to it must not capture.
    struct Case {
        const char* script;
        void (*set)(double);
        double value;
        const char* shown;
    };
    auto blank = [](double v) { g.set_blankonstartup(v); };
    auto report = [](double v) { g.set_errorreport(v); };
    // The tooltips setting is a bool, so a 2 is reduced to true before it is stored. That is what
    // keeps the switch on one of its two captions.
    auto tips = [](double v) { g.set_showtooltips(v != 0); };
    for (const Case& c : {Case{"BtScrBlankOnStartup", blank, 0, "§ Auto load"},
             Case{"BtScrBlankOnStartup", blank, 1, "¨ Blank on startup"},
             Case{"BtScrErrorReportToggle", report, 2, "¨ Never send"},
             Case{"BtScrShowTooltips", tips, 0, "¨ Do not show"},
             Case{"BtScrShowTooltips", tips, 2, "§ Show tooltips"}}) {
        static Case current;
        current = c;
        ExpectCleanRun(RunInFrame([] {
            current.set(current.value);
            krl::CallScript(BtScrUserPreferences);
            EXPECT_EQ(Shown(PopupButton(current.script)), current.shown) << current.script << " " << current.value;
        }));
    }
}

// A click takes two frames: an even step presses and the odd step after it releases, so click n
// has taken effect by step 2n. For the steps {0, 1}, step 0 opens the popup and presses, step 1
// releases, and step 2 expects 1 and ends the run.
TEST_F(PreferencePopups, ClicksOnTheSwitchesStepTheirSettings)
{
    struct Case {
        const char* script;
        int mouseButton;
        const char* setting;
        std::vector<double> steps;  // the setting before and after each click
    };
    // A list with n values stands for n - 1 clicks. The left button steps the error report setting
    // up and wraps from 2 to 0; the right button goes the other way, from 0 to 2.
    const std::vector<Case> cases = {
        {"BtScrBlankOnStartup", platform::MouseButton::Left, "blankonstartup", {0, 1}},
        {"BtScrErrorReportToggle", platform::MouseButton::Left, "errorreport", {0, 1, 2, 0}},
        {"BtScrErrorReportToggle", platform::MouseButton::Right, "errorreport", {0, 2, 1, 0}},
        {"BtScrShowTooltips", platform::MouseButton::Left, "showtooltips", {1, 0}},
    };
    for (const Case& c : cases) {
        static const Case* current;
        static krl::Value target;
        // The pointer stays valid during the run because the list of cases outlives it.
        current = &c;
        ExpectCleanRun(Run([](int frame) {
            const int step = frame - READY;
            if (step == 0) {
                krl::CallScript(BtScrUserPreferences);
                target = PopupButton(current->script);
                EXPECT_EQ(AppHarness::Variable(current->setting).Real(), current->steps[0]);
            }
            // Division rounds toward zero, so step -1 also gives click 0. The checks and presses
            // below therefore test step itself.
            const int click = step / 2;
            if (step >= 0 && step % 2 == 0 && click > 0) {
                EXPECT_EQ(AppHarness::Variable(current->setting).Real(), current->steps[size_t(click)])
                    << current->script << " click " << click;
            }
            // Checked after the expectation, so the last value is compared before the run stops.
            // With four values that happens at step 6, where click is 3.
            if (click + 1 >= static_cast<int>(current->steps.size()))
                return step < 0;
            if (step >= 0) {
                if (step % 2 == 0)
                    PressOn(target, current->mouseButton);
                else
                    ReleaseMouse(current->mouseButton);
            }
            return true;
        }));
    }
}

// Goes through the mouse rather than calling the script, so it covers the button's own caption as
// well as the setting behind it.
TEST_F(PreferencePopups, OneClickOnDefaultProjectShowsBlankOnStartup)
{
    krl::Value target;
    ExpectCleanRun(RunSteps({
        Do([&] {
            krl::CallScript(BtScrUserPreferences);
            target = PopupButton("BtScrBlankOnStartup");
            PressOn(target);
        }),
        Wait(1),
        Release(),
        Wait(1),
        Check([&] {
            EXPECT_TRUE(krl::Value(g.blankonstartup()).Truthy());
            EXPECT_EQ(Shown(target), "¨ Blank on startup");
        }),
    }));
}

TEST_F(PreferencePopups, OkClosesThePopupAndWritesThePreferencesAtTheEndOfThatStep)
{
    std::string before;
    ExpectCleanRun(RunSteps({
        Do([&] {
            before = SaveFile("preferences.dat");
            krl::CallScript(BtScrUserPreferences);
            // Changed while the popup is open, so that the file written after Ok has new content
            // to differ by.
            g.set_errorreport(1);
            PressOn(PopupButton("BtScrConfirm"));
        }),
        Wait(1),
        Release(),
        Wait(1),
        Check([&] {
            EXPECT_EQ(krl::instance_number(qor::object::obj_popup_userpreferences).Int(), 0);
            EXPECT_EQ(krl::instance_number(qor::object::obj_input_box).Int(), 0);
            // Layer 0 is the main interface; opening the popup had moved the current layer to -1.
            EXPECT_EQ(g.contextlayer(), 0);
            EXPECT_NE(SaveFile("preferences.dat"), before);
        }),
    }));
}

TEST_F(PreferencePopups, TheNameFieldTypesIntoTheProjectNameAndOkSavesOnlyThePreferences)
{
    krl::Value field;
    ExpectCleanRun(RunSteps({
        Do([&] {
            EXPECT_EQ(g.projname(), "Untitled Project");
            // Cleared first, so that a true value later on can be put down to the typing.
            g.set_qorunsaved(false);
            krl::CallScript(BtScrNameProject);
            field = FieldOfType(1);
            EXPECT_EQ(InputBox(field).ibtext(), krl::Value("Untitled Project"));
            EXPECT_TRUE(InputBox(field).boxfocus());
            EXPECT_EQ(krl::BuiltinGlobal<"keyboard_string">(), krl::Value("Untitled Project"));
            krl::With(field, [] { EXPECT_GT(krl::alarm_get(0).Real(), 0); });
            // Stands in for typing: the field picks up the new buffer in the next step and passes
            // it on to the project's name.
            krl::SetBuiltinGlobal<"keyboard_string">("Scene");
        }),
        Wait(1),
        Do([&] {
            EXPECT_EQ(g.projname(), "Scene");
            EXPECT_TRUE(g.qorunsaved());
            // With the file gone, finding it at the end proves that Ok wrote it.
            std::filesystem::remove(root + "/save/preferences.dat");
            PressOn(PopupButton("BtScrConfirm"));
        }),
        Wait(1),
        Release(),
        Wait(1),
        Check([&] {
            EXPECT_EQ(krl::instance_number(qor::object::obj_popup_projectsettings).Int(), 0);
            EXPECT_EQ(g.contextlayer(), 0);
            EXPECT_EQ(g.projname(), "Scene");
            // Still unsaved and still without a path: Ok stored the preferences but did not save
            // the project.
            EXPECT_TRUE(g.qorunsaved());
            EXPECT_EQ(g.projpath(), -1);
            EXPECT_TRUE(std::filesystem::exists(root + "/save/preferences.dat"));
        }),
    }));
}

}  // namespace
