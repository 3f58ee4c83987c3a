// The entry's process-wide state: the run state and the timer resolution of the passes.

#include <algorithm>

#include "Files/Base/GC.h"
#include "Files/Debug/Console.h"
#include "Files/Option/Option_Main.h"
#include "Files/Run/Run_Main.h"
#include "Files/Variable/BuiltIn_State.h"
#include "Files/Window/Run_Window.h"
#include "Host/Timing.h"

RunnerState g_Runner;

namespace {

// The finest period the clock's sleep honours, in milliseconds.
constexpr int TIMER_PERIOD_MINIMUM = 1;
constexpr int TIMER_PERIOD_MAXIMUM = 1000;

struct TimerResolution {
    int period = 0;
    bool set = false;
    // The margin from before the period took effect, written back when the period is undone.
    int savedSleepMargin = 0;
};

TimerResolution s_timer;

}  // namespace

void Timer_SetResolution(int periodMilliseconds)
{
    // Undoing comes first, so that the margin saved below is the original one and not one already
    // lowered. With a margin of 10, period 1 lowers it to 1; period 20 then restores 10, saves 10
    // and leaves it.
    if (s_timer.set) {
        s_timer.set = false;
        DebugConsole->Output("Unsetting previous scheduler resolution of %d\n", s_timer.period);
        g_SleepMargin = s_timer.savedSleepMargin;
    }
    if (periodMilliseconds <= 0)
        return;
    s_timer.period = std::clamp(periodMilliseconds, TIMER_PERIOD_MINIMUM, TIMER_PERIOD_MAXIMUM);
    s_timer.set = true;
    DebugConsole->Output("Setting scheduler resolution to %d\n", s_timer.period);
    s_timer.savedSleepMargin = g_SleepMargin;
    // Compared as unsigned, a negative margin counts as a huge one and is replaced by the period
    // too.
    if (static_cast<unsigned>(s_timer.period) < static_cast<unsigned>(g_SleepMargin))
        g_SleepMargin = s_timer.period;
}

void Run_InitState()
{
    g_Runner.running = false;
    g_Runner.quit = false;
    BuiltInGlobals_Reset();
}

void Run_ClearState()
{
    g_Runner.running = false;
    g_Runner.quit = false;
    Options_State().gameFile.clear();
    BuiltInGlobals_Free();
    Window_ResetState();
    GC_CollectFull();
    GC_FreeObjectPools();
}

// The period keeps its old value after an undo, so the set flag decides.
int Timer_GetResolution() { return s_timer.set ? s_timer.period : -1; }

// The saved margin is not touched, so undoing the period still restores the value from before it.
void Runner_ApplySleepMargin() { g_SleepMargin = Options_State().sleepMargin; }
