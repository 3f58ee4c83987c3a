// Input a test hands to the editor: it reaches the scripts through the runtime's own input state, a
// frame later, at the room position the test named.

#include <gtest/gtest.h>

#include <iterator>

#include "harness/AppHarness.h"
#include "platform/keys.h"

namespace {

using Input = AppHarness;

bool Pressed(int button) { return krl::mouse_check_button_pressed(button).Truthy(); }
bool Released(int button) { return krl::mouse_check_button_released(button).Truthy(); }
bool Held(int button) { return krl::mouse_check_button(button).Truthy(); }

TEST_F(Input, AMouseMoveLandsOnTheRoomPositionNamed)
{
    struct Case {
        int x, y;
    };
    // Static, so that the lambda can read it without a capture.
    static constexpr Case CASES[] = {{0, 0}, {1, 13}, {100, 50}, {639, 359}, {35, 29}};
    ExpectCleanRun(Run([](int frame) {
        // Every frame checks the move made in the frame before and then makes the next one. Frame
        // 1 only moves, frames 2 to 5 do both, and frame 6 only checks the last case and ends the
        // run.
        const int index = frame - 1;
        if (index > 0) {
            const Case& expected = CASES[index - 1];
            EXPECT_EQ(krl::device_mouse_x(0).Int(), expected.x) << "case " << index - 1;
            EXPECT_EQ(krl::device_mouse_y(0).Int(), expected.y) << "case " << index - 1;
        }
        if (index < static_cast<int>(std::size(CASES)))
            MoveMouse(CASES[index].x, CASES[index].y);
        return index < static_cast<int>(std::size(CASES));
    }));
}

TEST_F(Input, PressAndReleaseAreEdgesOfTheFollowingFrame)
{
    constexpr int LEFT = platform::MouseButton::Left, RIGHT = platform::MouseButton::Right;
    ExpectCleanRun(Run([](int frame) {
        switch (frame) {
        case 1:
            MoveMouse(20, 20);
            PressMouse();
            PressKey(platform::VK_LCONTROL);
            // The event has been handed over, but the scripts' input state changes only with the
            // next frame's update.
            EXPECT_FALSE(Pressed(LEFT));
            break;
        case 2:
            EXPECT_TRUE(Pressed(LEFT));
            EXPECT_TRUE(Held(LEFT));
            EXPECT_FALSE(Held(RIGHT));
            // Pressing the left Ctrl key shows up under the generic code and under its own.
            EXPECT_TRUE(krl::keyboard_check_pressed(platform::VK_CONTROL).Truthy());
            EXPECT_TRUE(krl::keyboard_check(platform::VK_LCONTROL).Truthy());
            // Released a frame after the press, so frame 3 sees the release edge alone, with the
            // press edge already gone.
            ReleaseMouse();
            break;
        case 3:
            EXPECT_FALSE(Pressed(LEFT));
            EXPECT_TRUE(Released(LEFT));
            EXPECT_FALSE(Held(LEFT));
            // A key stays down until released.
            EXPECT_TRUE(krl::keyboard_check(platform::VK_CONTROL).Truthy());
            // Still held but no longer newly pressed: the edge lasts one frame, the held state
            // until the release.
            EXPECT_FALSE(krl::keyboard_check_pressed(platform::VK_CONTROL).Truthy());
            ReleaseKey(platform::VK_LCONTROL);
            // Left has been released by now, so this press has an edge of its own in frame 4.
            PressMouse(RIGHT);
            break;
        case 4:
            EXPECT_FALSE(krl::keyboard_check(platform::VK_CONTROL).Truthy());
            EXPECT_TRUE(krl::keyboard_check_released(platform::VK_CONTROL).Truthy());
            EXPECT_TRUE(Pressed(RIGHT));
            // The press keeps the position the mouse was moved to.
            EXPECT_EQ(krl::device_mouse_x(0).Int(), 20);
            break;
        }
        // Frame 4 returns false and ends the run, after checking what frame 3 sent.
        return frame < 4;
    }));
}

}  // namespace
