/*
 * Holds the process's single platform state and GUI settings, and turns a pause request into a
 * flag that lasts from one OS_UpdatePauseEvent call to the next.
 */
#include "Files/Platform/Platform_State.h"

#include "Files/Debug/Console.h"

namespace {
PlatformState s_platform;
GuiSettings s_gui;
}  // namespace

PlatformState& Platform_State() { return s_platform; }

GuiSettings& Gui_Settings() { return s_gui; }

void Platform_ResetState()
{
    s_platform = PlatformState{};
    s_gui = GuiSettings{};
}

void OS_RequestPauseEvent() { s_platform.pauseRequested = true; }

void OS_UpdatePauseEvent()
{
    // Tested first, so a request made during a paused frame keeps pausedThisFrame set for one more
    // frame.
    if (s_platform.pauseRequested) {
        DebugConsole->Output("Pause event has been registered for this frame\n");
        s_platform.pausedThisFrame = true;
        s_platform.pauseRequested = false;
    } else if (s_platform.pausedThisFrame) {
        DebugConsole->Output("Pause event has been unregistered\n");
        s_platform.pausedThisFrame = false;
    }
}
