// What room changes do to the input: the first room starts with nothing held, later room changes keep
// held keys, and every room end frees the virtual keys.

#include <gtest/gtest.h>

#include "Files/Input/Input_State.h"
#include "Files/Input/Input_VirtualKeys.h"
#include "Files/Run/Run_Room.h"
#include "Files/Run/Step_World_test.h"
#include "Files/Window/Run_WindowInput.h"
#include "Host/Thread.h"
#include "platform/null/null_window_system.h"

namespace {
using namespace step_test;

class RoomInputTest : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        Thread_MarkMainThread();
        Window_SetSystem(&m_system);
        IO_Init();
        IO_Update();
        ASSERT_TRUE(LoadListed({Object("o")}));
    }

    void TearDown() override
    {
        Run_FreeRooms();
        IO_Shutdown();
        Window_SetSystem(nullptr);
        StepTest::TearDown();
    }

    // 'A' and the left button held, and a key typed, as the frame state reads them.
    static void HoldInput()
    {
        WindowInput_RecordKeyDown('A', false);
        WindowInput_RecordMouseDown(1, 5, 5);
        WindowInput_RecordChar('x');
        IO_Update();
        ASSERT_TRUE(IO_KeyDown('A'));
    }

    platform::NullWindowSystem m_system;
};

TEST_F(RoomInputTest, AfterTheFirstRoomsStartNothingReadsAsHeld)
{
    HoldInput();
    Run_StartRoom(0, true);
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);  // the frame state at once, then the window side through the next update
        EXPECT_TRUE(IO_KeyboardCheck(0));
        EXPECT_TRUE(IO_CheckMouseButton(0, 0));
        EXPECT_STREQ(IO_GetKeyboardString(), "");
        IO_Update();
    }
}

TEST_F(RoomInputTest, AnOrdinaryRoomChangeKeepsHeldKeys)
{
    Run_StartRoom(0, true);
    HoldInput();
    Run_SwitchRoom(1);
    IO_Update();
    EXPECT_TRUE(IO_KeyDown('A'));
    EXPECT_TRUE(IO_MouseButtonDown(1, 0));
    EXPECT_STREQ(IO_GetKeyboardString(), "x");
}

TEST_F(RoomInputTest, RoomEndFreesEveryVirtualKey)
{
    Run_StartRoom(0, true);
    for (int slot = 0; slot < VIRTUAL_KEY_COUNT; ++slot)
        IO_AddVirtualKey(0, 0, 10, 10, 'A');
    IO_GetVirtualKey(3)->flags |= VIRTUAL_KEY_SHOWN;
    Run_SwitchRoom(1);
    for (int slot = 0; slot < VIRTUAL_KEY_COUNT; ++slot)
        EXPECT_EQ(IO_GetVirtualKey(slot)->flags, 0) << slot;
    // The old handles name free entries: a new key takes the first slot again.
    EXPECT_EQ(IO_AddVirtualKey(0, 0, 10, 10, 'A'), 1);
}

}  // namespace
