#pragma once
// A main window on the null window system, with the window layer, the views and the room reset
// around each test.

#include <gtest/gtest.h>

#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/GameData/GameData.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Option/Option_Main.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Window/Run_Window.h"
#include "Files/Window/Run_WindowInput.h"
#include "platform/null/null_window_system.h"

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Options_Reset();
        Window_SetSystem(&m_system);
        Window_ResetState();
        WindowLayer_Reset();
        WindowView_ClearAll();
    }

    void TearDown() override
    {
        Window_Destroy();
        Window_ResetState();
        Window_SetSystem(nullptr);
        WindowLayer_Reset();
        WindowView_ClearAll();
        Run_SetCurrentRoom(nullptr);
    }

    // Opens the window with the header's flags; the display's back buffer follows the client size.
    void Open(int width, int height, unsigned flags = 2)
    {
        GameData_State().windowFlags = flags;
        ASSERT_TRUE(Window_Create(width, height));
    }

    platform::NullWindow& Window() { return static_cast<platform::NullWindow&>(*Window_Handle()); }

    void EnterRoom(int width, int height)
    {
        m_room.width = width;
        m_room.height = height;
        Run_SetCurrentRoom(&m_room);
    }

    platform::NullWindowSystem m_system;
    CRoom m_room;
    ConsoleRecorder m_consoles;
};
