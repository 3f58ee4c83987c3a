#pragma once
// The platform built-ins' process-wide state: the pause event, the application-surface switches,
// the release-mode flag and the GUI settings. Main thread only.

struct PlatformState {
    bool pauseRequested = false;   // the window lost the focus to another program
    bool pausedThisFrame = false;  // os_is_paused
    bool surfaceEnabled = true;    // application_surface_enable
    bool surfaceDrawn = true;      // application_surface_draw_enable
    int restoreWidth = -1;         // the application surface's size when it is used again
    int restoreHeight = -1;
    bool runtimeChecks = true;  // cleared by krl_release_mode(true)
};

// The GUI layer's size, or its placement in maximise mode.
constexpr float GUI_NO_OFFSET = 2147483648.0f;
struct GuiSettings {
    int width = -1;  // -1: not set
    int height = -1;
    bool maximise = false;
    float xOffset = -1.0f;  // GUI_NO_OFFSET once a setter ran without an offset
    float yOffset = -1.0f;
    float xScale = 1.0f;
    float yScale = 1.0f;
    bool inGui = false;  // true only while the draw pass runs the three GUI events
};

PlatformState& Platform_State();
GuiSettings& Gui_Settings();
// Back to the values at start (tests).
void Platform_ResetState();

// The window lost the focus to another program: the next frame is the paused one.
void OS_RequestPauseEvent();
// Once per frame: a request becomes the paused frame, and a paused frame ends in the next.
void OS_UpdatePauseEvent();
