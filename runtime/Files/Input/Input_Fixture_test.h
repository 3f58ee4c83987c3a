#pragma once
// The input module on the null window system: events are queued as the platform would deliver them,
// pumped through the window procedure, and each Frame() is one IO_Update.

#include <gtest/gtest.h>

#include <vector>

#include "Files/Input/Input_State.h"
#include "Files/Window/Run_Window.h"
#include "Host/Thread.h"
#include "platform/null/null_window_system.h"

class InputFixture : public ::testing::Test {
public:
    void SetUp() override
    {
        Thread_MarkMainThread();
        Window_SetSystem(&m_system);
        Window_ResetState();
        IO_Init();
        // The first update hands the frame state to the window side; events come after it.
        IO_Update();
    }

    void TearDown() override
    {
        IO_Shutdown();
        Window_ResetState();
        Window_SetSystem(nullptr);
    }

    static platform::Event KeyEvent(bool down, int key, int sidedKey = 0, bool repeat = false)
    {
        platform::Event event;
        event.kind = down ? platform::EventKind::KeyDown : platform::EventKind::KeyUp;
        event.key = key;
        event.sidedKey = sidedKey;
        event.repeat = repeat;
        return event;
    }

    static platform::Event ButtonEvent(bool down, int button, int x = 0, int y = 0)
    {
        platform::Event event;
        event.kind = down ? platform::EventKind::MouseDown : platform::EventKind::MouseUp;
        event.button = button;
        event.position = {x, y};
        return event;
    }

    static platform::Event CharEvent(char32_t character)
    {
        platform::Event event;
        event.kind = platform::EventKind::Character;
        event.character = character;
        return event;
    }

    static platform::Event WheelEvent(int wheel)
    {
        platform::Event event;
        event.kind = platform::EventKind::MouseWheel;
        event.wheel = wheel;
        return event;
    }

    static platform::Event MoveEvent(int x, int y)
    {
        platform::Event event;
        event.kind = platform::EventKind::MouseMove;
        event.position = {x, y};
        return event;
    }

    // The events reach the window procedure, then the frame state is rebuilt.
    void Frame(const std::vector<platform::Event>& events = {})
    {
        for (const platform::Event& event : events)
            m_system.QueueEvent(event);
        ProcessMessages();
        IO_Update();
    }

    platform::NullWindowSystem m_system;
};
