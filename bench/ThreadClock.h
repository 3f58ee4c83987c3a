#pragma once
// The wall clock, this thread's processor time and its voluntary context switches (waits) at one
// moment: a frame much longer than its own work waited for the processor or for a lock. And the main
// loop's frame period: frames that start that far apart leave the processor to the threads beside
// them in between, as the main loop's do.

#include <sys/resource.h>

#include <chrono>
#include <ctime>

namespace bench {

inline constexpr std::chrono::microseconds FRAME_PERIOD{16667};

struct ThreadClock {
    double wall, cpu;
    long waits;

    static ThreadClock Now()
    {
        timespec cpu{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now().time_since_epoch();
        return {
            wall.count(), static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9, usage.ru_nvcsw};
    }
};

}  // namespace bench
