// The wait before a frame: the game speed, the frame budget, the display's pacing and the idle
// deletion of the collector's pooled objects.

#include <algorithm>
#include <cmath>
#include <ctime>
#include <span>

#include "Files/Profiler/Profiler.h"
#include "Files/Base/JobWorker.h"
#include "Files/Base/Object.h"
#include "Files/Base/ObjectPools.h"
#include "Files/Value/ScratchArena.h"
#include "Files/GameData/GameData.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Run/Run_Loop.h"
#include "Files/Run/Step_Internal.h"
#include "Files/TimeSource/TimeSource.h"
#include "Host/Timing.h"

FrameTiming g_FrameTiming;
DisplayTiming g_DisplayTiming;

namespace {

constexpr int64_t ONE_SECOND = 1'000'000;
// The clock is read once every this many deletions.
constexpr int DELETIONS_PER_CLOCK_READ = 8;

struct FrameSpeed {
    int32_t speed;
    // Taken from the game (room speed or a fixed clock rate): only then is the frame budgeted.
    bool fromGame;
};

FrameSpeed CurrentSpeed()
{
    if (GameData_State().currentGeneration) {
        GameClock_Tick(&g_GameClock);
        if (g_GameClock.fixedRate > 0.0)
            return {static_cast<int32_t>(GameClock_GetFPS(&g_GameClock)), true};
        return {60, false};
    }
    if (g_RunRoom == nullptr)
        return {60, true};
    g_RunRoom->speed = std::max(g_RunRoom->speed, 1);
    return {g_RunRoom->speed, true};
}

// Frames a second of the display, the pace of a game that sets no speed.
int32_t DisplayRate()
{
    const float rate = g_DisplayTiming.refreshRate;
    return rate >= 1.0f ? static_cast<int32_t>(std::lround(rate)) : 60;
}

}  // namespace

int64_t Run_FrameBudget(int32_t speed, int64_t elapsed)
{
    const float budget
        = static_cast<float>(ONE_SECOND) / static_cast<float>(std::max(speed, 1)) - static_cast<float>(elapsed);
    return std::min(static_cast<int64_t>(std::max(budget, 0.0f)), ONE_SECOND);
}

void Run_StartFrameTiming()
{
    FrameTiming& timing = g_FrameTiming;
    timing.secondStart = Timing_Time();
    // The frame before is taken to have started the longest frame time ago.
    timing.frameStart = timing.secondStart - Run_FrameBudget(1, 0);
    timing.framesPerSecond = 0;
    timing.framesThisSecond = 0;
}

bool Run_DisplayPaces(DisplayTiming& display, int32_t speed)
{
    const float ratio = display.refreshRate / static_cast<float>(std::max(speed, 1));
    const float below = std::floor(ratio);
    const float above = std::ceil(ratio);
    const float nearest = ratio - below <= above - ratio ? below : above;
    if (std::fabs(ratio - nearest) >= 0.1f || nearest >= 5.0f)
        return false;
    display.swapInterval = std::max(static_cast<int32_t>(nearest), display.verticalSync ? 1 : 0);
    return true;
}

int64_t Run_TrimFreeObjectPools(int64_t budget)
{
    const int64_t start = Timing_Time();
    for (ObjectPoolList& pool : std::span(g_ObjectPools, OBJECT_KIND_COUNT)) {
        int deleted = 0;
        while (pool.head != nullptr) {
            WZObjectBase* next = pool.head->poolNext;
            delete pool.head;
            pool.head = next;
            if (next == nullptr)
                pool.tail = nullptr;
            else
                next->poolPrevious = nullptr;
            if (++deleted % DELETIONS_PER_CLOCK_READ == 0 && Timing_Time() - start > budget)
                return 0;
        }
    }
    return std::max<int64_t>(0, budget + start - Timing_Time());
}

int Run_FrameWait()
{
    ScratchArena_Reset();
    FrameTiming& timing = g_FrameTiming;
    const int64_t previous = timing.now;
    timing.now = Timing_Time();
    TimeSources_AddRealTime(timing.now - previous);
    timing.frameStart = std::min(timing.frameStart, timing.now);

    const FrameSpeed speed = CurrentSpeed();
    timing.gameSpeed = speed.speed;
    timing.lastFrameWallClock = static_cast<int64_t>(std::time(nullptr));

    // A frame never starts before its time: the game's frame time, or one refresh of the display when
    // the game sets no speed. A display that paces the frames (its present waits for the refresh) has
    // used that time up by itself and leaves nothing to sleep; one that does not (the offscreen
    // driver, a hidden window, a driver that ignores the swap interval) must not leave the loop
    // running flat out.
    // The profiler's own time of the frame before does not shorten this one.
    const int64_t overhead = g_ProfilerActive ? static_cast<int64_t>(g_ProfilerPreviousOverhead) : 0;
    int64_t budget
        = Run_FrameBudget(speed.fromGame ? speed.speed : DisplayRate(), timing.now - timing.frameStart - overhead);
    timing.pumped = false;
    if (!timing.frameWait)
        return speed.speed;
    if (g_DisplayTiming.timingMethodFlags == 0) {
        g_DisplayTiming.swapInterval = g_DisplayTiming.verticalSync ? 1 : 0;
        if (speed.fromGame)
            Run_DisplayPaces(g_DisplayTiming, speed.speed);
    }
    {
        TimingMarker marker("TimingWait", 0xFF804040u);
        ProfilerScope profiled(PROFILE_MARKER, PROFILE_ROOM_SPEED_SYNC);
        budget = g_JobWorkerPool.AdjustWait(budget);
        if (budget > 0)
            budget = Run_TrimFreeObjectPools(budget);
        // The frame starts right after a pump: a pumping sleep ends with one, and a frame with no time
        // left to sleep takes what came during the last one at once.
        if (budget > 0)
            Timing_Sleep(budget, true);
        else
            Timing_PumpMessages();
    }
    timing.pumped = true;
    return speed.speed;
}
