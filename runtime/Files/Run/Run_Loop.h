#pragma once
// The frame: one call of Run_Frame per pass of the main loop. It waits out the rest of the frame
// budget (one second divided by the game speed), spending the idle time on deleting the collector's
// pooled objects, then, holding "g_pBufferMutex", runs the step, presents and applies a pending room
// change. The budget is computed in single precision and truncated, so speed 60 gives 16,666 µs.

#include <cstdint>

#include "Files/Run/Run_FrameTiming.h"
#include "Files/TimeSource/Run_GameClock.h"

// One pass of the main loop: the frame, then the window's messages.
void Run_MainLoopPass();
// One frame; answers the game speed it ran at.
int Run_Frame();
// The wait before a frame (clock, speed, budget, pool trimming, sleep); answers the speed.
int Run_FrameWait();

// 1,000,000 / speed - elapsed in single precision, at least 0, truncated, at most one second.
int64_t Run_FrameBudget(int32_t speed, int64_t elapsed);
// The frame timing of a game that starts: its second starts now, and its first frame is drawn and
// shown at once, as no frame came before it whose time it must wait out.
void Run_StartFrameTiming();
// Whether the display paces a frame of this speed by itself (the refresh rate within 0.1 of a whole
// multiple n < 5 of the speed); then the swap interval becomes max(n, vertical sync). The frame wait
// still sleeps whatever of the frame time the present did not use.
bool Run_DisplayPaces(DisplayTiming& display, int32_t speed);

// Deletes pooled objects of the collector until the budget (µs) is spent; answers what is left.
int64_t Run_TrimFreeObjectPools(int64_t budget);

// Unlocks "g_pBufferMutex" when held is set.
void BufferMutex_Release(bool held);
