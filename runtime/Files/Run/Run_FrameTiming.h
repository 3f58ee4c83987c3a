#pragma once
// The frame's timing and the display's, apart from the loop that keeps them: the debugger's replies
// read and steer it without reaching the loop.

#include <cstdint>

// Frame timing, process-wide. Times are Timing_Time microseconds.
struct FrameTiming {
    int64_t now = 0;
    // Set after the wait of the previous frame; never later than now.
    int64_t frameStart = 0;
    int32_t gameSpeed = 60;
    int64_t secondStart = 0;
    int32_t framesThisSecond = 0;
    // Frames started within the previous whole second of the clock.
    int32_t framesPerSecond = 0;
    int64_t totalFrames = 0;
    int64_t lastFrameWallClock = 0;
    // Off while the debugger link holds the game.
    bool frameWait = true;
    // Set while the debugger link holds the game before it connected: the step is skipped.
    bool waitingForDebugger = false;
    // The wait before the frame ended with a pump of the window's messages; it does whenever it runs.
    bool pumped = false;
};

// What the display reports about its timing; the graphics code fills it in.
struct DisplayTiming {
    float refreshRate = 60.0f;
    bool verticalSync = false;
    // Either timing-method flag set: the display's own pacing decides, not the refresh ratio.
    uint32_t timingMethodFlags = 0;
    // Read by the present code.
    int32_t swapInterval = 0;
};

extern FrameTiming g_FrameTiming;
extern DisplayTiming g_DisplayTiming;
