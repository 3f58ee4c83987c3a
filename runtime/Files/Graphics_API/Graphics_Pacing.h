#pragma once
// Frame pacing: before a present, the wait that lets a frame of the room's speed start on a vertical
// blank. It sleeps until 1.5 ms before the frame's budget runs out and then waits on the display's
// vertical blank, timing that wait. A display that cannot be waited on, or 10 waits of the last 60
// that took more than 1.1 intervals, switch presenting to sleep-based timing (the swap interval alone)
// with a message; a monitor change or a display reset switches back. A drift accumulator, limited to
// one interval either way, keeps one slow frame from hurrying the next ones.
//
// Times are microseconds of the pacing clock (the program clock, unless a test installs its own).

#include <cstdint>

constexpr int PACING_RING_SIZE = 60;
constexpr int PACING_SLOW_LIMIT = 10;

struct PacingState {
    int64_t lastFrameTime = -1;
    int64_t accumulator = 0;
    int64_t waits[PACING_RING_SIZE] = {};
    int write = 0, read = 0;
    int slowCount = 0;
    bool verticalBlankFallback = false;  // the display's vertical blank proved unusable
    bool sleepTiming = false;            // chosen by script (display_set_timing_method)
    float refreshRate = 60.0f;
    int lastMonitor = -1;
    int64_t lastWait = 0;            // duration of the last vertical-blank wait
    int framesPerVerticalBlank = 1;  // 0 or less: never wait
};
PacingState& Pacing_State();

struct PacingClock {
    int64_t (*now)();
    void (*sleep)(int64_t microseconds);
};
// Null restores the program clock.
void Pacing_SetClock(const PacingClock* clock);

// Forgets the wait statistics (the ring and the slow count).
void Pacing_ResetStatistics();
// The pacing wait; the result says whether presenting may skip the vertical sync.
bool GR_D3D_WaitForVBlank();
// Refresh-rate and monitor tracking after a present.
void Pacing_TrackDisplay();
