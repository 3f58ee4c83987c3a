/*
 * Advances the game time once per frame, by a fixed period or by measured time, and derives the
 * frame rate from the same state.
 */
#include "Files/TimeSource/Run_GameClock.h"

#include "Host/Timing.h"

GameClock g_GameClock;

namespace {
constexpr double ONE_SECOND = 1'000'000.0;
}  // namespace

double GameClock_GetFPS(const GameClock* clock)
{
    if (clock->fixedRate > 0.0)
        return clock->fixedRate;
    // A delta of 0, as after a reset, would divide by zero and falls through to 30. A delta of
    // 20,000 gives 50.
    if (clock->lastDelta > 0)
        return ONE_SECOND / static_cast<double>(clock->lastDelta);
    return 30.0;
}

int64_t GameClock_SetFPS(GameClock* clock, double fps)
{
    clock->fixedRate = fps;
    return GameClock_Reset(clock);
}

int64_t GameClock_Reset(GameClock* clock)
{
    clock->accumulated = 0;
    clock->lastTick = clock->fixedRate > 0.0 ? Timing_Time() : 0;
    clock->lastDelta = 0;
    clock->paused = false;
    return clock->lastTick;
}

void GameClock_Tick(GameClock* clock)
{
    int64_t next = 0;
    if (clock->fixedRate > 0.0) {
        // The period truncated toward zero: a whole number of microseconds every frame.
        const int64_t period = -static_cast<int64_t>(-1.0 / clock->fixedRate * ONE_SECOND);
        next = clock->lastTick + period;
    } else {
        next = Timing_Time();
    }
    clock->lastDelta = next - clock->lastTick;
    clock->lastTick = next;
    // The last tick has moved on even while paused, so time spent paused is not added on resuming.
    if (!clock->paused)
        clock->accumulated += clock->lastDelta;
}
