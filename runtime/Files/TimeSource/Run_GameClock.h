#pragma once
// The game clock: the runtime's game time for game data of the current generation, either real time
// or a fixed frame rate at which every frame counts exactly one frame period. The frame ticks it once
// before it sizes its budget, and reads its frame rate for that budget.

#include <cstdint>

// Times are Timing_Time microseconds. Accumulated time grows only while not paused; a fixed rate of 0
// or less follows real time.
struct GameClock {
    int64_t accumulated = 0;
    int64_t lastTick = 0;
    bool paused = false;
    double fixedRate = 0.0;
    int64_t lastDelta = 0;
};

extern GameClock g_GameClock;

// The fixed rate when above 0, else 1,000,000 / the last delta when above 0, else 30.
double GameClock_GetFPS(const GameClock* clock);
// Fixed rate = fps and a fresh start (the last tick is now for a fixed rate); answers the last tick.
int64_t GameClock_SetFPS(GameClock* clock, double fps);
// A fresh start at the clock's own rate; answers the last tick.
int64_t GameClock_Reset(GameClock* clock);
// One frame: a fixed rate advances by the whole microseconds of one period (16,666 at 60 frames per
// second, however long the frame took), real time to now. A paused clock moves its last tick and
// last delta only.
void GameClock_Tick(GameClock* clock);
