// Popup windows in the running editor: opening on a new layer, and one Cancel closing every popup
// with its widgets while the main interface's buttons stay.

#include <gtest/gtest.h>

#include "GameNames.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "ui/ButtonVariables.h"

namespace {

using Popups = AppHarness;

krl::Value MakeButton(bool ofPopup)
{
    const krl::Value button = krl::instance_create_depth(0, 0, 0, qor::object::obj_button);
    qor::ui::Button(button).set_type(0);
    qor::ui::Button(button).set_popupbtn(ofPopup);
    return button;
}

TEST_F(Popups, OneCancelClosesStackedPopupsAndTheEndStepEndsTheModalState)
{
    ExpectCleanRun(Run([](int frame) {
        static krl::Value mainButton, popupButton, box;
        if (frame == 1) {
            krl::CallScript(CreatePopup, qor::object::obj_popup);
            EXPECT_EQ(g.contextlayer(), -1);
            EXPECT_TRUE(g.popup());
            krl::CallScript(CreatePopup, qor::object::obj_popup_confirm);
            EXPECT_EQ(g.contextlayer(), -2);
            EXPECT_EQ(
                krl::variable_instance_get(krl::instance_find(qor::object::obj_popup_confirm, 0), "depth").Real(), -2);
            mainButton = MakeButton(false);
            popupButton = MakeButton(true);
            box = krl::instance_create_depth(0, 0, 0, qor::object::obj_input_box);
        }
        if (frame == 2) {
            krl::With(popupButton, [] { krl::CallScript(BtScrCancel); });
            EXPECT_EQ(g.contextlayer(), 0);
            EXPECT_TRUE(g.popupkilled());
            EXPECT_TRUE(g.dropdownclicked());
            // The modal state lasts until the end of the closing step.
            EXPECT_TRUE(g.popup());
        }
        if (frame == 3) {
            EXPECT_FALSE(g.popup());
            EXPECT_EQ(krl::instance_number(qor::object::obj_popup).Int(), 0);
            EXPECT_EQ(krl::instance_number(qor::object::obj_popup_confirm).Int(), 0);
            EXPECT_FALSE(krl::instance_exists(box).Truthy());
            EXPECT_FALSE(krl::instance_exists(popupButton).Truthy());
            EXPECT_TRUE(krl::instance_exists(mainButton).Truthy());
        }
        return frame < 3;
    }));
}

// The new-project question opens the naming popup from its Ok button: the popup opened after the
// close stays modal past the end step.
TEST_F(Popups, APopupOpenedInTheClosingStepStaysOpen)
{
    ExpectCleanRun(Run([](int frame) {
        static krl::Value okButton;
        if (frame == 1) {
            krl::CallScript(CreatePopup, qor::object::obj_popup_confirm);
            okButton = MakeButton(true);
        }
        if (frame == 2) {
            krl::With(okButton, [] {
                krl::CallScript(BtScrConfirm);
                krl::CallScript(CreatePopup, qor::object::obj_popup);
            });
            EXPECT_TRUE(g.settingssave());
        }
        if (frame == 3) {
            EXPECT_TRUE(g.popup());
            EXPECT_EQ(g.contextlayer(), -1);
            EXPECT_EQ(krl::instance_number(qor::object::obj_popup).Int(), 1);
        }
        return frame < 3;
    }));
}

}  // namespace
