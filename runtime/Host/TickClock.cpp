#include "Host/TickClock.h"

#include <cpuid.h>
#include <ctime>

TickClockState g_TickClock;

namespace {

// Long enough that the two clocks' reading granularity is lost in it, short enough for a start-up.
constexpr int64_t CALIBRATION_NANOSECONDS = 2'000'000;
constexpr int READ_COST_SAMPLES = 256;

int64_t MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The counter ticks at one rate whatever the core's frequency or sleep state.
bool CounterIsInvariant()
{
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(0x80000000u, &eax, &ebx, &ecx, &edx) == 0 || eax < 0x80000007u)
        return false;
    __get_cpuid(0x80000007u, &eax, &ebx, &ecx, &edx);
    return (edx & (1u << 8)) != 0;
}

struct Calibration {
    bool usable = false;
    double ticksPerMicrosecond = 1.0;
    int64_t readCost = 0;
};

Calibration Calibrate()
{
    Calibration result;
    if (!CounterIsInvariant())
        return result;
    const int64_t startNanoseconds = MonotonicNanoseconds();
    const uint64_t startTicks = __builtin_ia32_rdtsc();
    int64_t nanoseconds = 0;
    do {
        nanoseconds = MonotonicNanoseconds() - startNanoseconds;
    } while (nanoseconds < CALIBRATION_NANOSECONDS);
    const uint64_t ticks = __builtin_ia32_rdtsc() - startTicks;
    if (ticks == 0)
        return result;
    result.usable = true;
    result.ticksPerMicrosecond = static_cast<double>(ticks) * 1000.0 / static_cast<double>(nanoseconds);
    // Readings are never removed by the compiler: each is an instruction with a side effect.
    const uint64_t before = __builtin_ia32_rdtsc();
    for (int i = 0; i < READ_COST_SAMPLES; ++i)
        __builtin_ia32_rdtsc();
    result.readCost = static_cast<int64_t>((__builtin_ia32_rdtsc() - before) / (READ_COST_SAMPLES + 1));
    return result;
}

}  // namespace

void TickClock_Select()
{
    static const Calibration calibration = Calibrate();
    const bool counter = calibration.usable && Timing_UsesSystemClock();
    g_TickClock.counter = counter;
    g_TickClock.ticksPerMicrosecond = counter ? calibration.ticksPerMicrosecond : 1.0;
    g_TickClock.readCost = counter ? calibration.readCost : 0;
}
