// Pad slots: axis reads through the dead zone, axes read as buttons, the per-frame edges, and what a
// lost pad keeps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/DS/DS_Tables.h"
#include "Files/IO/Async_Request.h"
#include "Files/Input/Gamepad_Slot.h"

namespace {

// A connected slot whose axis 0 holds the value (a frame before it held 0).
struct AxisSlot {
    // The single Update moves the slot's initial zeros to the previous frame and makes the value
    // current. Reading values does not need SetConnected; only the counts depend on it.
    explicit AxisSlot(float value, float deadZone)
    {
        slot.deadZone = deadZone;
        const float buttons[1] = {0.0f};
        const float axes[2] = {value, 0.0f};
        slot.Update(buttons, axes);
    }
    // One button and two axes, matching the arrays that Update copies from.
    GamepadSlot slot{1, 2};
};

// Beyond the dead zone the rest is stretched to the full range: 0.6 with 0.2 gives (0.6 - 0.2) /
// 0.8 = 0.5. With a dead zone of 1 only full deflection reads as anything.
TEST(GamepadSlot, AxesReadThroughTheDeadZone)
{
    struct Case {
        float deadZone, value, expected;
    };
    const Case cases[] = {
        {0.0f, 0.3f, 0.3f},
        {0.0f, -1.0f, -1.0f},
        {0.2f, 0.1f, 0.0f},
        {0.2f, 0.6f, 0.5f},
        {0.2f, -1.0f, -1.0f},
        {0.2f, -0.6f, -0.5f},
        {1.0f, 0.9f, 0.0f},
        {1.0f, 1.0f, 1.0f},
        {1.0f, -1.0f, -1.0f},
    };
    for (const Case& c : cases) {
        AxisSlot fixture(c.value, c.deadZone);
        EXPECT_FLOAT_EQ(fixture.slot.GetAxisValue(0), c.expected) << c.deadZone << " " << c.value;
        // The code has no axis number added, so it means axis 0 with its sign turned.
        EXPECT_FLOAT_EQ(fixture.slot.GetAxisValue(GAMEPAD_CODE_INVERTED), -c.expected) << "inverted";
    }
}

// As a button, 0.7 stays 0.7 with the dead zone of 0.2, where an axis read would give 0.625. Each
// direction answers only to its own sign.
TEST(GamepadSlot, AxesReadAsButtons)
{
    struct Case {
        float value;
        int code;
        float expected;
        bool down;
    };
    const int positive = GAMEPAD_CODE_AS_BUTTON;
    const int negative = GAMEPAD_CODE_AS_BUTTON | GAMEPAD_CODE_NEGATIVE;
    const Case cases[] = {
        {0.1f, positive, 0.0f, false},
        {0.7f, positive, 0.7f, true},
        {-0.7f, positive, 0.0f, false},
        {-0.7f, negative, 0.7f, true},
        {0.7f, negative, 0.0f, false},
        {-0.1f, negative, 0.0f, false},
        // Bit 0x4000 changes nothing; an axis past the count reads nothing.
        {0.7f, positive | GAMEPAD_CODE_IGNORED, 0.7f, true},
        {0.7f, positive + 5, 0.0f, false},
        {0.7f, -1, 0.0f, false},
    };
    for (const Case& c : cases) {
        AxisSlot fixture(c.value, 0.2f);
        EXPECT_FLOAT_EQ(fixture.slot.GetInputValue(c.code), c.expected) << c.value << " " << c.code;
        EXPECT_EQ(fixture.slot.IsInputDown(c.code), c.down) << c.value << " " << c.code;
        EXPECT_EQ(fixture.slot.IsInputPressed(c.code), c.down) << "the frame before held 0";
    }
}

// The default threshold of 0.5 is inclusive: 0.5 is down and 0.49 is not.
TEST(GamepadSlot, ButtonsHavePressedAndReleasedEdgesAtTheThreshold)
{
    GamepadSlot slot(2, 0);
    // One row a frame: button 0 is pressed, held, then let go.
    const float frames[][2] = {{0.5f, 0.49f}, {0.5f, 0.0f}, {0.0f, 0.0f}};
    slot.Update(frames[0], nullptr);
    EXPECT_TRUE(slot.IsInputDown(0));
    EXPECT_FALSE(slot.IsInputDown(1)) << "below the threshold";
    EXPECT_TRUE(slot.IsInputPressed(0));
    slot.Update(frames[1], nullptr);
    EXPECT_TRUE(slot.IsInputDown(0));
    EXPECT_FALSE(slot.IsInputPressed(0));
    EXPECT_FALSE(slot.IsInputReleased(0));
    slot.Update(frames[2], nullptr);
    EXPECT_TRUE(slot.IsInputReleased(0));
    // A button code past the count, and the axis read of a button.
    EXPECT_FALSE(slot.IsInputDown(7));
    slot.Update(frames[0], nullptr);
    // The flag turns an axis read into a read of button 1, which returns its raw value even below
    // the threshold.
    EXPECT_FLOAT_EQ(slot.GetAxisValue(GAMEPAD_CODE_AS_BUTTON | 1), 0.49f);
}

TEST(GamepadSlot, ALostPadReportsNoEdgesAndKeepsItsSettings)
{
    // SetConnected creates a ds map for its event.
    DS_InitLock();
    GamepadSlot slot(1, 1);
    slot.SetConnected(true);
    slot.deadZone = 0.25f;
    slot.SetVibration(2.0f, -1.0f);
    // Serves as both arrays, since the slot has one button and one axis.
    const float held[1] = {1.0f};
    slot.Update(held, held);
    // The second update puts the held value into the previous frame too, so a loss that cleared
    // only the current frame would show up as a release.
    slot.Update(held, held);
    slot.SetConnected(false);
    EXPECT_FALSE(slot.IsInputPressed(0));
    EXPECT_FALSE(slot.IsInputReleased(0));
    EXPECT_FLOAT_EQ(slot.GetInputValue(0), 0.0f);
    EXPECT_FLOAT_EQ(slot.GetAxisValue(0), 0.0f);
    EXPECT_EQ(slot.GetButtonCount(), 0) << "counts read 0 while lost";
    // Settings belong to the slot and survive the loss; the motor values show the clamping of 2
    // and -1 to 0..1.
    EXPECT_FLOAT_EQ(slot.deadZone, 0.25f);
    EXPECT_FLOAT_EQ(slot.LeftMotor(), 1.0f);
    EXPECT_FLOAT_EQ(slot.RightMotor(), 0.0f);
    // The connection events posted here are not for later tests.
    Async_ProcessRequests([](int) {});
}

TEST(GamepadSlot, ResizingKeepsValuesAndHatsReadOnlyInsideTheCount)
{
    GamepadSlot slot(2, 1);
    const float buttons[2] = {1.0f, 1.0f};
    const int32_t hats[2] = {6, 9};
    // The constructor makes no hats, so they must be sized before UpdateWithHats can copy any.
    slot.ResizeWithHats(2, 1, 2);
    slot.UpdateWithHats(buttons, nullptr, hats);
    // Buttons grow by one, which starts at zero; hats shrink to one, which drops the 9.
    slot.ResizeWithHats(3, 1, 1);
    EXPECT_FLOAT_EQ(slot.GetInputValue(1), 1.0f);
    EXPECT_FLOAT_EQ(slot.GetInputValue(2), 0.0f);
    EXPECT_EQ(slot.GetHatValue(0), 6);
    EXPECT_EQ(slot.GetHatValue(1), 0);
    EXPECT_EQ(slot.GetHatValue(-1), 0);
}

// The buffer has 512 characters, one of them for the terminator. A null afterwards leaves the cut
// text in place.
TEST(GamepadSlot, DescriptionsAreCutAt511Characters)
{
    GamepadSlot slot(0, 0);
    const std::string longText(600, 'd');
    slot.SetDescription(longText.c_str());
    EXPECT_EQ(std::string(slot.Description()), longText.substr(0, 511));
    slot.SetDescription(nullptr);
    EXPECT_EQ(std::string(slot.Description()).size(), 511u);
}

}  // namespace
