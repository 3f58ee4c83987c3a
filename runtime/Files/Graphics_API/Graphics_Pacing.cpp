/*
 * Times frames against the vertical blank and gives up on that when the waits prove unreliable.
 * GR_D3D_WaitForVBlank sleeps, waits for the blank and hands the measured time to RecordWait,
 * which may raise verticalBlankFallback. GR_D3D_Present reads that flag to choose its swap
 * interval, and Pacing_TrackDisplay lowers it when the monitor changes. All of them work on the
 * one s_pacing.
 */
#include "Files/Graphics_API/Graphics_Pacing.h"

#include <algorithm>

#include "Files/Debug/Console.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Window/Run_Window.h"
#include "Host/Timing.h"

namespace {

PacingState s_pacing;

int64_t ProgramClock() { return Timing_Time(); }
void ProgramSleep(int64_t microseconds) { Timing_Sleep(microseconds, true); }
PacingClock s_clock{ProgramClock, ProgramSleep};

// At 60 Hz the interval is 16666 us, so a wait above about 18332 counts as slow.
void RecordWait(int64_t duration, int64_t interval)
{
    const auto slow
        = [interval](int64_t wait) { return static_cast<double>(wait) > 1.1 * static_cast<double>(interval); };
    const int next = (s_pacing.write + 1) % PACING_RING_SIZE;
    // Equal indices mean an empty ring, so one slot stays free and at most 59 waits are held. The
    // oldest leaves the slow count before its slot is given up.
    if (next == s_pacing.read) {
        if (slow(s_pacing.waits[s_pacing.read]))
            --s_pacing.slowCount;
        s_pacing.read = (s_pacing.read + 1) % PACING_RING_SIZE;
    }
    s_pacing.waits[s_pacing.write] = duration;
    if (slow(duration))
        ++s_pacing.slowCount;
    s_pacing.write = next;
    if (s_pacing.slowCount >= PACING_SLOW_LIMIT) {
        DebugConsole->Output("Vsync wait times out of bounds - reverting to sleep based timing\n");
        s_pacing.verticalBlankFallback = true;
        Pacing_ResetStatistics();
    }
}

}  // namespace

PacingState& Pacing_State() { return s_pacing; }

void Pacing_SetClock(const PacingClock* clock)
{
    // The struct is copied, so the caller's need not outlive the call.
    s_clock = clock != nullptr ? *clock : PacingClock{ProgramClock, ProgramSleep};
}

void Pacing_ResetStatistics()
{
    s_pacing.slowCount = 0;
    // Old values stay in the ring but are overwritten before they are read again.
    s_pacing.write = s_pacing.read = 0;
}

bool GR_D3D_WaitForVBlank()
{
    // Without a room or a positive speed, 60 is used, which also keeps the division below from
    // zero.
    const int speed = g_RunRoom != nullptr && g_RunRoom->speed > 0 ? g_RunRoom->speed : 60;
    const int64_t budget = 1'000'000 / speed;
    const int64_t interval = static_cast<int64_t>(1'000'000.0f / std::max(s_pacing.refreshRate, 1.0f));
    // Kept because lastFrameTime is filled in just below; a negative value still marks the first
    // frame.
    const int64_t previous = s_pacing.lastFrameTime;
    const int64_t now = s_clock.now();
    if (s_pacing.lastFrameTime < 0)
        s_pacing.lastFrameTime = now;
    bool result = false;
    if (Window_State().settleCounter == 1) {
        result = false;
    } else if (s_pacing.framesPerVerticalBlank <= 0) {
        result = true;
    } else if (now - s_pacing.lastFrameTime - s_pacing.accumulator >= budget) {
        // Already late: no wait.
        result = true;
    } else {
        // The first frame has no frame before it to keep time with: it is shown at once, and only the
        // frames after it are paced.
        const int64_t sleep = previous < 0
            ? 0
            : std::clamp<int64_t>(budget - 1500 - (now - s_pacing.lastFrameTime) + s_pacing.accumulator, 0, 1'000'000);
        // At speed 60, 4000 us after the last frame with no drift, the sleep is 16666 - 1500 -
        // 4000 = 11166.
        if (sleep > 0)
            s_clock.sleep(sleep);
        const int64_t start = s_clock.now();
        if (GR_D3D_Device == nullptr || !GR_D3D_Device->WaitForVerticalBlank()) {
            DebugConsole->Output(
                "Vsync timing not supported in this output configuration - reverting to sleep-based timing\n");
            s_pacing.verticalBlankFallback = true;
            Pacing_ResetStatistics();
        } else {
            s_pacing.lastWait = s_clock.now() - start;
            RecordWait(s_pacing.lastWait, interval);
        }
        result = false;
    }
    s_pacing.lastFrameTime = s_clock.now();
    // The drift is the due time minus the actual one: a frame ending 18000 us after the last with
    // a budget of 16666 leaves -1334, which shortens the next sleep by as much.
    if (previous >= 0)
        s_pacing.accumulator = std::clamp<int64_t>(
            previous + s_pacing.accumulator + budget - s_pacing.lastFrameTime, -interval, interval);
    return result;
}

void Pacing_TrackDisplay()
{
    if (GR_D3D_Device != nullptr) {
        const int rate = GR_D3D_Device->RefreshRate();
        if (rate > 0)
            s_pacing.refreshRate = static_cast<float>(rate);
    }
    const platform::Window* window = Graphics_Display().window;
    const int monitor = window != nullptr ? window->MonitorIndex() : -1;
    if (monitor != s_pacing.lastMonitor) {
        s_pacing.lastMonitor = monitor;
        s_pacing.verticalBlankFallback = false;
        Pacing_ResetStatistics();
    }
}
