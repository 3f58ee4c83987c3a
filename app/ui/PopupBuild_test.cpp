// Popups laid out in the running editor: the confirmation question's window, box record and buttons
// on the 640 x 360 surface, two columns of boxes with their widgets, the unsupported table, the
// popup wrappers' depths, and the exit that asks first.

#include <gtest/gtest.h>

#include "GameNames.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "ui/ButtonVariables.h"
#include "ui/InputBoxes.h"
#include "ui/PopupVariables.h"
#include "ui/Ui.h"

namespace {

using PopupLayoutWiring = AppHarness;
using qor::ui::Button;
using qor::ui::PopupBox;
using qor::ui::PopupWindow;

// The buttons flagged as belonging to a popup, in instance_find order, with the editor's other
// buttons left out. Switches are counted too, as CreatePopupSwitch sets the same flag. The walk
// stops at the first index with no instance.
std::vector<krl::Value> PopupButtons()
{
    std::vector<krl::Value> found;
    for (int n = 0;; ++n) {
        const krl::Value instance = krl::instance_find(qor::object::obj_button, n);
        if (instance == qor::ui::NO_INSTANCE)
            return found;
        if (Button(instance).popupbtn())
            found.push_back(instance);
    }
}

// One table box in the order PopupBuild reads: caption, labels, kinds, values. The three lists
// should be equally long, as item k takes entry k of each.
krl::Value Box(const char* caption, std::initializer_list<krl::Value> labels, std::initializer_list<krl::Value> kinds,
    std::initializer_list<krl::Value> values)
{
    return krl::Value::Array({caption, krl::Value::Array(labels), krl::Value::Array(kinds), krl::Value::Array(values)});
}

// An empty window on a new layer, laid out from `table`.
krl::Value Build(int width, int height, const krl::Value& table, bool twoButtons)
{
    // Instance 0 is taken as the new window, so no other obj_popup may be open.
    krl::CallScript(CreatePopup, qor::object::obj_popup);
    const krl::Value window = krl::instance_find(qor::object::obj_popup, 0);
    // PopupBuild lays out its self, hence the With; the undefined fifth argument picks
    // BtScrConfirm.
    krl::With(window, [&] { krl::CallScript(PopupBuild, "Title", width, height, table, krl::Value(), twoButtons); });
    return window;
}

TEST_F(PopupLayoutWiring, TheConfirmationQuestionOnTheStandardSurface)
{
    ExpectCleanRun(RunInFrame([] {
        ASSERT_EQ(g.idewidth(), 640);
        ASSERT_EQ(g.ideheight(), 360);
        krl::CallScript(CreatePopup, qor::object::obj_popup_confirm);
        const krl::Value instance = krl::instance_find(qor::object::obj_popup_confirm, 0);
        const PopupWindow window(instance);
        EXPECT_EQ(window.text(), krl::Value("Warning!"));
        EXPECT_EQ(window.mycontextlayer(), -1);
        // The window is 330 by 100 around the centre of the surface: 320 - 165 = 155 and 180 - 50
        // = 130. The header takes 16 of the height, and the column 290 of the width, with 20 left
        // on either side.
        EXPECT_EQ(window.xcenter(), 320);
        EXPECT_EQ(window.ycenter(), 180);
        EXPECT_EQ(window.popupl(), 155);
        EXPECT_EQ(window.popupr(), 485);
        EXPECT_EQ(window.popupu(), 130);
        EXPECT_EQ(window.popupd(), 230);
        EXPECT_EQ(window.headerbot(), 146);
        EXPECT_EQ(window.colwid(), 290);
        // Depths step down from layer -1: window -1, box -2, buttons -3, a smaller depth being
        // nearer.
        EXPECT_EQ(krl::variable_instance_get(instance, "depth").Real(), -1);
        ASSERT_EQ(krl::instance_number(qor::object::obj_popupbox).Int(), 1);
        const PopupBox box(window.columns()[0][0]);
        EXPECT_EQ(box.header(), krl::Value("Are you sure?\r\nAny unsaved changes will be lost!"));
        EXPECT_EQ(box.c(), 320);
        EXPECT_EQ(box.l(), 175);
        EXPECT_EQ(box.r(), 465);
        EXPECT_EQ(box.u(), 160);
        EXPECT_EQ(box.bottom(), 199);
        EXPECT_FALSE(box.drawbg());
        EXPECT_EQ(krl::variable_instance_get(window.columns()[0][0], "depth").Real(), -2);
        EXPECT_EQ(krl::instance_number(qor::object::obj_input_box).Int(), 0);
        const std::vector<krl::Value> buttons = PopupButtons();
        ASSERT_EQ(buttons.size(), 2u);
        EXPECT_EQ(Button(buttons[0]).text(), krl::Value("Ok"));
        // Two buttons of 102 leave 126 of the 330 pixels, shared as three gaps of 42: 155 + 42 =
        // 197 and 197 + 102 + 42 = 341.
        EXPECT_EQ(Button(buttons[0]).x(), 197);
        EXPECT_EQ(Button(buttons[1]).text(), krl::Value("Cancel"));
        EXPECT_EQ(Button(buttons[1]).x(), 341);
        EXPECT_EQ(Button(buttons[1]).myscript(), krl::asset_get_index("BtScrCancel"));
        for (const krl::Value& button : buttons) {
            EXPECT_EQ(Button(button).y(), 206);
            EXPECT_EQ(Button(button).depth(), -3);
            EXPECT_EQ(Button(button).sprite_width(), 102);
        }
    }));
}

TEST_F(PopupLayoutWiring, TwoColumnsOfBoxesWithTheirInputBoxesAndSwitch)
{
    ExpectCleanRun(RunInFrame([] {
        const krl::Value definition = krl::Value::Array({"DEFAULT", krl::asset_get_index("BtScrDefault"), "Off", "On"});
        const krl::Value table = krl::Value::Array({
            krl::Value::Array({Box("Names", {"First", "Second"}, {1, 2}, {"abc", "datpal"})}),
            krl::Value::Array({Box("Switch", {""}, {9}, {krl::Value::Array({definition, 1})})}),
        });
        const PopupWindow window(Build(340, 250, table, false));
        // Two columns of 145 with 20 between them fill 310 of the 340 pixels, leaving 15 at each
        // side. The window starts at 150, so the first centre is 165 + 72 = 237 and the second
        // lies 165 further.
        EXPECT_EQ(window.colwid(), 145);
        EXPECT_EQ(window.colcenters()[0], krl::Value(237));
        EXPECT_EQ(window.colcenters()[1], krl::Value(402));
        const PopupBox names(window.columns()[0][0]), toggles(window.columns()[1][0]);
        const double u = names.u();
        EXPECT_EQ(u, window.popupu() + 30);
        // The second labelled row starts 64 below the box's top and the box ends 23 below that, 87
        // in all; the single unlabelled switch at 16 gives 39 the same way.
        EXPECT_EQ(names.bottom(), u + 87);
        EXPECT_EQ(names.inputwid(), 145 - 20);
        EXPECT_TRUE(names.drawbg());
        ASSERT_EQ(krl::instance_number(qor::object::obj_input_box).Int(), 2);
        const qor::ui::InputBox first(krl::instance_find(qor::object::obj_input_box, 0)),
            second(krl::instance_find(qor::object::obj_input_box, 1));
        EXPECT_EQ(first.myparent(), window.columns()[0][0]);
        // Relative to the box record, not the window: the box margin of 10, and 32 down for a
        // labelled first row.
        EXPECT_EQ(first.left(), 10);
        EXPECT_EQ(first.top(), 32);
        EXPECT_EQ(second.top(), 64);
        EXPECT_EQ(second.right() - second.left(), 125);
        EXPECT_EQ(second.displayText(), krl::Value("dat, pal"));
        EXPECT_EQ(first.maxWidth(), g.assetnamesize());
        EXPECT_EQ(toggles.bottom(), toggles.u() + 39);
        const std::vector<krl::Value> buttons = PopupButtons();
        ASSERT_EQ(buttons.size(), 2u);  // the switch, then Ok alone
        // Unlike the input boxes, the switch stands at a surface position, the box's top plus 16.
        EXPECT_EQ(Button(buttons[0]).y(), toggles.u() + 16);
        EXPECT_EQ(Button(buttons[0]).depth(), -2);
        EXPECT_EQ(Button(buttons[0]).tooltip(), krl::Value(-1));
        EXPECT_EQ(Button(buttons[1]).myscript(), krl::asset_get_index("BtScrConfirm"));
        // A lone Ok is centred: it starts half of its 102 pixels left of 320.
        EXPECT_EQ(Button(buttons[1]).x(), 320 - 51);
    }));
}

TEST_F(PopupLayoutWiring, FourColumnsAreLoggedAndBuildNothing)
{
    ExpectCleanRun(RunInFrame([] {
        const krl::Value column = krl::Value::Array({Box("Text", {""}, {-1}, {-1})});
        // The log may already hold lines, so the new one is found by the count from before.
        const int logged = krl::ds_list_size(g.logmsgs()).Int();
        // One column more than the layout supports. Two buttons are asked for, which shows that
        // none is made either.
        Build(340, 250, krl::Value::Array({column, column, column, column}), true);
        EXPECT_EQ(krl::instance_number(qor::object::obj_popupbox).Int(), 0);
        EXPECT_TRUE(PopupButtons().empty());
        ASSERT_EQ(krl::ds_list_size(g.logmsgs()).Int(), logged + 1);
        EXPECT_NE(krl::ds_list_find_value(g.logmsgs(), logged).Text().find("more than 3 columns not supported"),
            std::string::npos);
    }));
}

TEST_F(PopupLayoutWiring, TheRowOffsetMethodOfTheWindow)
{
    ExpectCleanRun(RunInFrame([] {
        krl::CallScript(CreatePopup, qor::object::obj_popup);
        const krl::Value instance = krl::instance_find(qor::object::obj_popup, 0);
        const PopupWindow window(instance);
        EXPECT_EQ(window.comment(), krl::Value(-1));
        EXPECT_EQ(window.text(), krl::Value(""));
        const krl::Value getItemY = window.Getitemy();
        ASSERT_TRUE(krl::is_method(getItemY).Truthy());
        EXPECT_EQ(krl::method_get_self(getItemY), instance);
        // Labelled rows take 32 each, counted from one row down: row 2 is at 3 * 32 = 96 and row 0
        // at 32. Unlabelled ones take 16, so row 2 is at 48.
        EXPECT_EQ(krl::method_call(getItemY, krl::Value::Array({10, 2})).Real(), 96);
        EXPECT_EQ(krl::method_call(getItemY, krl::Value::Array({10, 2, false})).Real(), 48);
        EXPECT_EQ(krl::method_call(getItemY, krl::Value::Array({10, 0, true})).Real(), 32);
    }));
}

TEST_F(PopupLayoutWiring, PopupButtonsLieNearerThanTheirLayerAndSwitchesGetNoTooltip)
{
    ExpectCleanRun(RunInFrame([] {
        krl::CallScript(ContextNewLayer);
        ASSERT_EQ(g.contextlayer(), -1);
        const krl::Value script = krl::asset_get_index("BtScrDefault");
        const Button popupStyle(krl::CallScript(CreatePopupButton, 0, 0, 90, "Ok", script, 4)[1]);
        const Button otherStyle(krl::CallScript(CreatePopupButton, 0, 0, 90, "Ok", script, 8)[1]);
        EXPECT_EQ(popupStyle.depth(), -3);
        EXPECT_EQ(otherStyle.depth(), -2);
        EXPECT_EQ(popupStyle.mycontextlayer(), -1);
        EXPECT_TRUE(popupStyle.popupbtn());
        EXPECT_EQ(popupStyle.tooltip(), krl::Value(-1));
        const krl::Value definition = krl::Value::Array({"DEFAULT", script, "Off", "On"});
        krl::CallScript(CreatePopupSwitch, 0, 0, 90, definition, script, 9, 0);
        // CreatePopupSwitch sets no result, so the switch is looked up; it comes after the two
        // buttons made before it.
        const std::vector<krl::Value> buttons = PopupButtons();
        ASSERT_EQ(buttons.size(), 3u);
        EXPECT_EQ(Button(buttons[2]).tooltip(), krl::Value(-1));
        EXPECT_EQ(Button(buttons[2]).depth(), -2);
    }));
}

// Exit with unsaved changes asks; Cancel keeps the editor running, Ok ends it with the clean marker.
TEST_F(PopupLayoutWiring, TheExitAsksAboutUnsavedChanges)
{
    // Static, so the captureless lambda passed to Run can use it.
    static krl::Value buttons[2];
    ExpectCleanRun(Run([](int frame) {
        if (frame == 1) {
            g.set_qorunsaved(true);
            krl::script_execute(krl::asset_get_index("BtScrFileExit"));
            EXPECT_FALSE(g.propergameend());
            EXPECT_TRUE(g.popup());
            const std::vector<krl::Value> found = PopupButtons();
            // EXPECT and at() instead of ASSERT: a failing ASSERT returns void, which does not
            // compile in a lambda returning bool, and at() throws where [] would read past the
            // end.
            EXPECT_EQ(found.size(), 2u);
            buttons[0] = found.at(0);
            buttons[1] = found.at(1);
            // The button is made self first, because the call reads the script from krl::Self().
            krl::With(buttons[1], [] { krl::script_execute(Button(krl::Self()).myscript()); });
        }
        if (frame == 2) {
            // Cancel was pressed in frame 1; a frame later the popup is gone and the changes still
            // count as unsaved, so the second exit asks again.
            EXPECT_FALSE(g.popup());
            EXPECT_EQ(krl::instance_number(qor::object::obj_popupbox).Int(), 0);
            EXPECT_TRUE(g.qorunsaved());
            krl::script_execute(krl::asset_get_index("BtScrFileExit"));
            const std::vector<krl::Value> found = PopupButtons();
            EXPECT_EQ(found.size(), 2u);
            krl::With(found.at(0), [] { krl::script_execute(Button(krl::Self()).myscript()); });
            EXPECT_TRUE(g.propergameend());
        }
        return frame < 2;
    }));
    // A string of one zero byte; the literal "\0" would become an empty string here.
    EXPECT_EQ(SaveFile("crashhandler.bin"), std::string(1, '\0'));
}

}  // namespace
