#pragma once
// A clock cheap enough to read at every call boundary the profiler measures. Where the processor's
// time-stamp counter runs at a constant rate it is that counter (one instruction, no call into the
// system), calibrated once against CLOCK_MONOTONIC; elsewhere, and whenever Timing's clock has been
// replaced (tests drive time by hand), a tick is one microsecond of Timing_Time.
//
// TickClock_Select picks the source and must be called before a run of readings: a tick count from
// one source means nothing to the other.

#include <cstdint>

#include "Host/Timing.h"

struct TickClockState {
    bool counter = false;             // the time-stamp counter is the source
    double ticksPerMicrosecond = 1.0;
    int64_t readCost = 0;             // ticks that one reading itself takes
};

extern TickClockState g_TickClock;

// Chooses the source for the readings that follow; calibrates the counter at its first use.
void TickClock_Select();

inline int64_t TickClock_Now()
{
    return g_TickClock.counter ? static_cast<int64_t>(__builtin_ia32_rdtsc()) : Timing_Time();
}

inline int64_t TickClock_Microseconds(int64_t ticks)
{
    return g_TickClock.counter ? static_cast<int64_t>(static_cast<double>(ticks) / g_TickClock.ticksPerMicrosecond)
                               : ticks;
}
